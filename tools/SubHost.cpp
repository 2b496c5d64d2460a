// subhost: the program entry. Carries out one command and maps its outcome
// to the exit status: 0 done, 1 failed, 2 bad usage.
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "tools/AnswerCommands.h"
#include "tools/CommandLine.h"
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

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

int Fail(const std::string& message)
{
    std::cerr << "subhost: " << message << "\n";
    return kFailed;
}

std::u16string ToText(const fs::path& p)
{
    return PathName(p);
}

// Reads a temp file into the exchange object; false when there is no
// readable file (the reader itself reports nothing).
bool LoadHostFile(const fs::path& file, TJGdata& jg, TextEncoding& encoding, std::string& error)
{
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        error = "cannot read '" + file.string() + "'";
        return false;
    }
    encoding = DecodeText(*bytes).encoding;
    jg.OpenTempFile(ToText(file));
    return true;
}

// The scene that the host commands of a tool's answer draw.
bool LoadAnswer(const fs::path& file, Scene& scene, std::string& error)
{
    std::optional<std::u16string> text;
    {
        const auto bytes = ReadFileBytes(file);
        if (!bytes) {
            error = "cannot read '" + file.string() + "'";
            return false;
        }
        text = DecodeText(*bytes).text;
    }
    scene = SceneOfAnswer(*text);
    return true;
}

// Draws the commands of a tool's answer into a picture; prints what was
// drawn.
int RenderFile(const fs::path& file, const fs::path& output, const PictureSize& size)
{
    Scene scene;
    std::string error;
    if (!LoadAnswer(file, scene, error)) return Fail(error);
    const Picture pic = LayOut(scene, size);
    // The picture holds all that is painted; only the counts stay.
    const std::int32_t drawn = scene.drawn, skipped = scene.skipped;
    const auto drawnPerKind = scene.drawnPerKind;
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
    std::cout << "drew " << drawn << (drawn == 1 ? " entity" : " entities");
    const char* sep = " (";
    for (std::int32_t kind = 1; kind <= JwwKind::Count; ++kind) {
        const auto n = drawnPerKind[static_cast<std::size_t>(kind)];
        if (n == 0) continue;
        std::cout << sep << JwwKind::Name(kind) << " " << n;
        sep = ", ";
    }
    if (*sep == ',') std::cout << ")";
    if (skipped > 0) std::cout << "; skipped " << skipped << " with unusable numbers";
    std::cout << "\npicture: " << output.string() << " (" << pic.width << "x" << pic.height << ")\n";
    return kDone;
}

int Prepare(const Invocation& inv)
{
    std::error_code ec;
    if (!fs::is_directory(inv.dir, ec)) return Fail("no such folder: '" + inv.dir.string() + "'");
    const fs::path file = inv.dir / fs::path(kHostFileName);
    if (!WriteHostFile(ToText(file), inv.request)) return Fail("cannot write '" + file.string() + "'");
    std::cout << "prepared " << file.string() << "\n";
    return kDone;
}

int Show(const Invocation& inv)
{
    TJGdata jg;
    TextEncoding encoding = TextEncoding::Ansi;
    std::string error;
    if (!LoadHostFile(inv.file, jg, encoding, error)) return Fail(error);
    std::cout << DescribeHostFile(jg, ToText(inv.file), encoding);
    return kDone;
}

int Run(const Invocation& inv)
{
    std::error_code ec;
    const fs::path tool = fs::absolute(inv.tool, ec);
    if (ec || !fs::is_regular_file(tool, ec) || access(tool.c_str(), X_OK) != 0)
        return Fail("not an executable program: '" + inv.tool.string() + "'");
    const fs::path file = tool.parent_path() / fs::path(kHostFileName);
    if (!WriteHostFile(ToText(file), inv.request)) return Fail("cannot write '" + file.string() + "'");
    const auto before = ReadFileBytes(file);
    if (!before) return Fail("cannot read back '" + file.string() + "'");

    std::cout << "prepared " << file.string() << "\nstarting " << tool.string() << std::endl;
    const ToolOutcome outcome = RunToolAndWait(tool);
    if (!outcome.started) return Fail("cannot start '" + tool.string() + "': " + outcome.error);
    if (!outcome.exited) return Fail("the tool was ended by signal " + std::to_string(outcome.signal));
    if (outcome.exitCode != 0) return Fail("the tool failed with exit status " + std::to_string(outcome.exitCode));

    const auto after = ReadFileBytes(file);
    if (!after) return Fail("the tool left no readable " + file.string());
    if (*after == *before) {
        std::cout << "cancelled: the tool left " << file.string() << " unchanged\n";
        return kDone;
    }
    const fs::path output = inv.output.empty() ? tool.parent_path() / "JWC_TEMP.png" : inv.output;
    return RenderFile(file, output, inv.size);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Invocation inv;
    try {
        inv = ParseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << "subhost: " << e.what() << "\n\n" << UsageText();
        return kBadUsage;
    }
    try {
        switch (inv.command) {
            case Command::Help:
                std::cout << UsageText();
                return kDone;
            case Command::Prepare:
                return Prepare(inv);
            case Command::Show:
                return Show(inv);
            case Command::Render:
                return RenderFile(inv.file, inv.output, inv.size);
            case Command::Run:
                return Run(inv);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return kFailed;
}
