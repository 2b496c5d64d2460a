// subhost: the program entry. Carries out one command and maps its outcome
// to the exit status: 0 done, 1 failed (check: found something), 2 bad usage.
#include "jww/AnswerEncoding.h"
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "tools/AnswerCheck.h"
#include "tools/AnswerCommands.h"
#include "tools/CommandLine.h"
#include "tools/EntityJson.h"
#include "tools/FileMessages.h"
#include "tools/HostFileJson.h"
#include "tools/HostFilePrepare.h"
#include "tools/Picture.h"
#include "tools/Scene.h"
#include "tools/SvgWriter.h"
#include "tools/ToolRun.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"
#ifdef SUBHOST_HAVE_PNG
#include "tools/PngWriter.h"
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// The host's entities under an answer.
constexpr std::uint32_t kHostGrey = 0xB4B4B4;

int Fail(const std::string& message)
{
    std::cerr << "subhost: " << message << "\n";
    return kFailed;
}

// Reads a host file into the exchange object, once; false when there is no
// readable file, and `error` says why (the reader itself reports nothing).
bool LoadHostFile(const fs::path& file, TJGdata& jg, std::string& error)
{
    if (jg.OpenTempFile(ramus::PathName(file))) return true;
    error = CannotRead(file, JwwRead::LastOpenTempFileFailure());
    return false;
}

void PrintCounts(const char* what, std::int32_t drawn, const std::array<std::int32_t, JwwKind::Count + 1>& perKind)
{
    std::cout << what << drawn << (drawn == 1 ? " entity" : " entities");
    const char* sep = " (";
    for (std::int32_t kind = 1; kind <= JwwKind::Count; ++kind) {
        const auto n = perKind[static_cast<std::size_t>(kind)];
        if (n == 0) continue;
        std::cout << sep << JwwKind::Name(kind) << " " << n;
        sep = ", ";
    }
    if (*sep == ',') std::cout << ")";
}

// What a render draws of the host and of the answer.
enum class Layers {
    Answer,           // the answer alone
    AnswerOverHost,   // the host's entities grey, the answer over them
    HostBeforeAnswer  // the host's entities in their colours, on the extent with the answer
};

// Draws the commands of a tool's answer into a picture, over the host's
// entities when the host file is given; prints what was drawn.
int RenderFile(const fs::path& file, const TJGdata* host, const fs::path& output, const PictureSize& size,
               Layers layers)
{
    std::optional<std::u16string> text;
    {
        ramus::DecodedText decoded;
        if (!ramus::ReadTextFile(ramus::PathName(file), decoded))
            return Fail(CannotRead(file, ramus::LastFileReadFailure()));
        text = std::move(decoded.text);
    }
    static const TJGdata defaults;
    SceneBuilder builder;
    std::int32_t hostDrawn = 0;
    if (host) {
        builder.GroupScales(host->LGrpScale);
        if (layers == Layers::AnswerOverHost) builder.Shade(kHostGrey);
        AddStoredEntities(builder, *host);
        builder.Shade(std::nullopt);
        hostDrawn = builder.Peek().drawn;
        for (std::int32_t n = 1; n <= 2; ++n) {
            const TJwwIndPoint& p = host->IPoints[static_cast<std::size_t>(n)];
            if (p.flg) builder.MarkIndicated({p.x, p.y}, n);
        }
        builder.ScaleBar();
    }
    const auto hostPerKind = builder.Peek().drawnPerKind;
    Scene scene;
    if (layers == Layers::HostBeforeAnswer) {
        // The answer only widens the extent.
        SceneBuilder answer;
        answer.GroupScales(host->LGrpScale);
        AddAnswer(answer, *text, *host);
        const DrawBox box = answer.Peek().box;
        scene = builder.Finish();
        if (!box.empty) {
            scene.box.Add({box.minX, box.minY});
            scene.box.Add({box.maxX, box.maxY});
        }
    } else {
        AddAnswer(builder, *text, host ? *host : defaults);
        scene = builder.Finish();
    }
    text.reset();
    const Picture pic = LayOut(scene, size);
    // The picture holds all that is painted; only the counts stay.
    const std::int32_t drawn = scene.drawn - hostDrawn, skipped = scene.skipped;
    auto drawnPerKind = scene.drawnPerKind;
    for (std::size_t k = 0; k < drawnPerKind.size(); ++k) drawnPerKind[k] -= hostPerKind[k];
    scene = Scene();
    if (IsSvgName(output)) {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        WriteSvg(pic, out);
        out.close();
        if (!out) return Fail("cannot write '" + output.string() + "'");
    } else {
#ifdef SUBHOST_HAVE_PNG
        if (!WritePng(pic, output.string())) return Fail("cannot write '" + output.string() + "'");
#else
        return Fail("this build writes SVG only (built without Qt)");
#endif
    }
    if (layers == Layers::HostBeforeAnswer) {
        PrintCounts("drew the host's ", hostDrawn, hostPerKind);
    } else {
        PrintCounts("drew ", drawn, drawnPerKind);
        if (host) PrintCounts(" over the host's ", hostDrawn, hostPerKind);
    }
    if (skipped > 0) std::cout << "; skipped " << skipped << " with unusable numbers";
    std::cout << "\npicture: " << output.string() << " (" << pic.width << "x" << pic.height << ")\n";
    return kDone;
}

int Render(const Invocation& inv)
{
    if (inv.host.empty()) return RenderFile(inv.file, nullptr, inv.output, inv.size, Layers::Answer);
    const auto host = std::make_unique<TJGdata>();
    std::string error;
    if (!LoadHostFile(inv.host, *host, error)) return Fail(error);
    return RenderFile(inv.file, host.get(), inv.output, inv.size,
                      inv.before ? Layers::HostBeforeAnswer : Layers::AnswerOverHost);
}

bool WriteRequest(const fs::path& file, const HostRequest& request, std::string& error)
{
    const auto bytes = HostFileBytes(request, error);
    if (!bytes) return false;
    if (ramus::ReplaceFileBytes(ramus::PathName(file), *bytes)) return true;
    error = CannotWrite(file, ramus::LastFileWriteFailure());
    return false;
}

int Prepare(const Invocation& inv)
{
    std::error_code ec;
    if (!fs::is_directory(inv.dir, ec)) return Fail("no such folder: '" + inv.dir.string() + "'");
    const fs::path file = inv.dir / fs::path(kHostFileName);
    std::string error;
    if (!WriteRequest(file, inv.request, error)) return Fail(error);
    std::cout << "prepared " << file.string() << "\n";
    return kDone;
}

// The encoding the host file was read in: its byte-order mark, read again
// (the exchange object keeps only whether it was UTF-8).
ramus::TextEncoding HostFileEncoding(const fs::path& file, const TJGdata& jg)
{
    ramus::DecodedText start;
    if (ramus::ReadTextFileStart(ramus::PathName(file), start, 3)) return start.encoding;
    return jg.MojiCode ? ramus::TextEncoding::Utf8Bom : ramus::TextEncoding::Ansi;
}

// The encoding the host asks its answer in: the answer to the encoding of
// its own file.
subhost::AskedEncoding AskedBy(const fs::path& file, const TJGdata& host)
{
    return JwwAnswer::EncodingFor(HostFileEncoding(file, host));
}

int Show(const Invocation& inv)
{
    const auto jg = std::make_unique<TJGdata>();
    std::string error;
    if (!LoadHostFile(inv.file, *jg, error)) return Fail(error);
    if (inv.entities)
        std::cout << subhost::EntityJsonLines(*jg);
    else
        std::cout << DescribeHostFile(*jg, ramus::PathName(inv.file), HostFileEncoding(inv.file, *jg));
    return kDone;
}

// Prints the findings as they are found; true when there were none.
bool ReportCheck(const fs::path& answer, const std::string& bytes, subhost::AskedEncoding asked)
{
    const std::string name = answer.string();
    const std::size_t found = subhost::CheckAnswer(
        bytes, asked, [&](const subhost::Finding& f) { std::cout << subhost::FormatFinding(name, f); });
    const std::string shownName = subhost::PrintableName(name);
    if (found == 0) {
        std::cout << shownName << ": the host can carry out every line\n";
        return true;
    }
    std::cout << shownName << ": " << found << (found == 1 ? " finding\n" : " findings\n");
    return false;
}

int Check(const Invocation& inv)
{
    std::string bytes;
    if (!ramus::ReadWholeFile(ramus::PathName(inv.file), bytes))
        return Fail(CannotRead(inv.file, ramus::LastFileReadFailure()));
    subhost::AskedEncoding asked;
    if (!inv.host.empty()) {
        const auto host = std::make_unique<TJGdata>();
        std::string error;
        if (!LoadHostFile(inv.host, *host, error)) return Fail(error);
        asked = AskedBy(inv.host, *host);
    }
    return ReportCheck(inv.file, bytes, asked) ? kDone : kFailed;
}

int Run(const Invocation& inv)
{
    std::error_code ec;
    const fs::path tool = fs::absolute(inv.tool, ec);
    if (ec || !fs::is_regular_file(tool, ec) || (!IsWindowsProgram(tool) && !IsExecutable(tool)))
        return Fail("not an executable program: '" + inv.tool.string() + "'");
    const fs::path file = tool.parent_path() / fs::path(kHostFileName);
    std::string error;
    if (!WriteRequest(file, inv.request, error)) return Fail(error);
    std::string before;
    if (!ramus::ReadWholeFile(ramus::PathName(file), before))
        return Fail(CannotRead(file, ramus::LastFileReadFailure(), "cannot read back"));
    // The host's state as the tool will find it, kept for the check and the
    // picture: the tool replaces the file.
    const auto host = std::make_unique<TJGdata>();
    if (!LoadHostFile(file, *host, error)) return Fail(error);
    const subhost::AskedEncoding asked = AskedBy(file, *host);  // before the answer replaces the file

    std::cout << "prepared " << file.string() << "\nstarting " << tool.string() << std::endl;
    const ToolOutcome outcome = RunToolAndWait(tool);
    if (!outcome.started) return Fail("cannot start '" + tool.string() + "': " + outcome.error);
    if (!outcome.exited) return Fail("the tool was ended by signal " + std::to_string(outcome.signal));
    if (outcome.exitCode != 0) return Fail("the tool failed with exit status " + std::to_string(outcome.exitCode));

    std::string after;
    if (!ramus::ReadWholeFile(ramus::PathName(file), after))
        return Fail(CannotRead(file, ramus::LastFileReadFailure(), "the tool left no readable file"));
    if (after == before) {
        std::cout << "cancelled: the tool left " << file.string() << " unchanged\n";
        return kDone;
    }
    const bool clean = ReportCheck(file, after, asked);
    const fs::path output = inv.output.empty() ? tool.parent_path() / "JWC_TEMP.png" : inv.output;
    const int drawn = RenderFile(file, host.get(), output, inv.size, Layers::AnswerOverHost);
    return drawn != kDone ? drawn : clean ? kDone : kFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Invocation inv;
    try {
        inv = ParseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << UsageErrorText(e);
        return kBadUsage;
    }
    try {
        switch (inv.command) {
            case Command::Help:
                std::cout << UsageText(inv.helpFor);
                return kDone;
            case Command::Prepare:
                return Prepare(inv);
            case Command::Show:
                return Show(inv);
            case Command::Render:
                return Render(inv);
            case Command::Run:
                return Run(inv);
            case Command::Check:
                return Check(inv);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return kFailed;
}
