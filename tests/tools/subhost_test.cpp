// The substitute host as a user runs it: prepare a temp file and show it,
// draw command files as SVG and PNG, run tools that answer, cancel or fail,
// and refuse bad command lines.
#include "app/TreeLine.h"
#include "jww/AnswerEncoding.h"
#include "jww/HostRecords.h"
#include "jww/JwwGaibu.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Starts the built subhost program as a child process and judges it by its exit code, its two
// output streams and the files it leaves. A test puts its input into the fixture's folder, calls
// Run, and searches the returned text, the SVG, the pixels of the PNG or the parsed JSON. Several
// tests also use TJGdata in this process to write or read the same files, so that library and
// program are held against each other. The runs of one test share the folder, and each run
// replaces stdout.txt and stderr.txt; an Outcome holds copies. This variable is handed to the
// child, so a test that changes the environment has to put it back.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// What one run gave: the exit code and both streams as whole strings. The program's own codes in
// these tests are 0 for success, 1 for a failure at work and 2 for a bad command line.
struct Outcome {
    // Stays -1 when the program could not be started at all, which no expectation of 0, 1 or 2
    // accepts.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Gives the file's bytes unchanged. A file that cannot be opened gives an empty string and no
// error, so a test that needs the file to exist has to check for that itself.
std::string ReadAll(const fs::path& p)
{
    // Binary mode keeps CR LF and NUL bytes as they are, which the checks on line ends and
    // encodings rely on.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole content of the file, so one name can serve row after row of a table. The
// length comes from the string, so a NUL inside it is written like any other byte.
void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Counts matches that do not overlap, because the search goes on behind each match: "aa" is found
// twice in "aaaa", not three times. `what` must not be empty; an empty text is found again at the
// same place and the loop would not end.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A command file as a tool writes it: UTF-8 with its mark, CR LF.
std::string ToolAnswer(const std::vector<std::string>& lines)
{
    // The mark is written even for an empty list, which gives a file of three bytes. Every line
    // gets its CR LF, the last one too.
    std::string s = "\xEF\xBB\xBF";
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Six lines on two layers: two black, two red (one dashed) on layer 0 of
// group 0, and a green curve of two segments on layer 2 of group 1. The
// drawing is 100 wide and 50 high.
const std::vector<std::string> kSmallDrawing = {
    "lg0", "ly0", "lc2", "lt1",   "lw0", "0 0 100 0", "0 0 0 50",    "lc102", "100 0 100 50", "lt2", "0 50 100 50",
    "lg1", "ly2", "lt1", "lc103", "pl",  "0 0 50 25", "50 25 100 0", "#",
};

// Gives each test its folder and the ways to run the program in it. Run is the plain way;
// ExpectRendered and ShowJson build on it for the two commands used most, and RunUnprivileged is
// for cases where file permissions matter. GoogleTest makes a new object for each test, so nothing
// in the folder is carried from one test to the next.
class SubHost : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(temp_.Made()); }

    // Runs subhost with `args`; its output goes through files.
    Outcome Run(const std::vector<std::string>& args)
    {
        // SUBHOST_PROGRAM is the program's path and becomes argv[0]. posix_spawn takes it as a
        // path and does not search PATH, so a test may change PATH and still start subhost.
        std::vector<std::string> all = {SUBHOST_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, so `all` must not grow or change from here
        // until the child has been started.
        for (auto& a : all) argv.push_back(a.data());
        // The argument list of a new process has to end in a null pointer.
        argv.push_back(nullptr);
        // Files instead of pipes: the child can write any amount without blocking while this
        // process does nothing but wait for it.
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard input is /dev/null, so a program that reads it meets the end of input at once
        // instead of waiting for a terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome o;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error instead of setting errno. The Outcome goes back untouched,
        // with exit code -1 and empty texts.
        if (rc != 0) return o;
        int status = 0;
        // The output files are read only after the child has ended, when what it wrote is
        // complete.
        waitpid(pid, &status, 0);
        // A child killed by a signal gives 128 plus the signal's number, as a shell reports it: a
        // segmentation fault, signal 11, gives 139. A crash can therefore not pass for one of the
        // expected codes 0, 1 and 2.
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        o.out = ReadAll(out);
        o.err = ReadAll(err);
        return o;
    }

    // Renders the tool answer `answer`: the run must succeed, say `drew`, and
    // give an SVG (in `svg`) that matches each of `patterns`.
    void ExpectRendered(const std::vector<std::string>& answer, std::string_view drew,
                        const std::vector<std::string>& patterns, std::string& svg)
    {
        // The names cmd.txt and out.svg are fixed, so a second call in the same test replaces the
        // files of the first.
        WriteAll(dir_ / "cmd.txt", ToolAnswer(answer));
        const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "out.svg").string()});
        // A fatal assertion only leaves this helper, not the test that called it, and `svg` then
        // keeps what it held. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE. The SVG
        // comes back through a parameter because such assertions need a function that returns
        // void.
        ASSERT_EQ(o.exitCode, 0) << o.err;
        EXPECT_NE(o.out.find(drew), std::string::npos) << o.out;
        svg = ReadAll(dir_ / "out.svg");
        for (const std::string& pattern : patterns)
            EXPECT_TRUE(std::regex_search(svg, std::regex(pattern))) << pattern << "\n" << svg;
    }

    // Runs show on the file and parses the whole of its standard output as one JSON document, so a
    // stray line before or after the object counts as an error. It returns a value and so can only
    // use EXPECT: after a failure it may give an empty object, whose missing fields read as 0,
    // false or an empty text in the checks that follow.
    QJsonObject ShowJson(const fs::path& file)
    {
        const Outcome o = Run({"show", file.string()});
        EXPECT_EQ(o.exitCode, 0) << o.err;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(o.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << o.out;
        return doc.object();
    }

    // Writes a shell script that plays the part of a tool. It first changes to its own folder, so
    // that the plain name JWC_TEMP.TXT in `body` means the file beside the script wherever it was
    // started from; exit status 9 tells that this step failed.
    fs::path MakeTool(const std::string& name, const std::string& body)
    {
        const fs::path tool = dir_ / name;
        WriteAll(tool, "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 9\n" + body);
        // A newly written file has no execute bit, and without one the script could not be started
        // as a program.
        fs::permissions(tool, fs::perms::owner_all);
        return tool;
    }

    // Runs subhost as Run does, as a user without rights beyond his own
    // (nobody when the suite runs as root), so that permission bits bite.
    // The program runs from a copy in the test's folder: that user may not
    // reach the build's.
    Outcome RunUnprivileged(const std::vector<std::string>& args)
    {
        // Each early return leaves exit code -1, so trouble in the preparation shows up as a
        // failed expectation and not as a result of subhost.
        Outcome o;
        const fs::path program = dir_ / "subhost";
        std::error_code error;
        // The other user has to pass through this folder to reach the program and the input files.
        // It gets read and search rights (0755) but no right to write, so commands run this way
        // must reach their reading error before they write anything here.
        fs::permissions(dir_,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        error);
        // Copied at the first call of a test only; later calls find the copy. When the copy is
        // made, its result replaces the error of the permission change, and the check below sees
        // the last of the two.
        if (!fs::exists(program)) fs::copy_file(SUBHOST_PROGRAM, program, error);
        if (error) return o;
        std::vector<std::string> all = {program.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        // Both output files are opened here, before the fork, with the rights of the suite: the
        // other user may not create files in this folder. O_CLOEXEC closes these descriptors when
        // the program starts, while the duplicates on 1 and 2 do not inherit the flag and stay
        // open.
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (outFd >= 0 && errFd >= 0) {
            // The function below runs in the forked child and ends in execv, so its return value
            // counts only when something failed. 125 means the streams could not be set up, 126
            // that the program could not be started. 254 is avoided, since the helper turns it
            // into -2, its sign that the rights could not be dropped.
            o.exitCode = test_support::RunUnprivileged([&] {
                if (::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) return 125;
                ::execv(argv[0], argv.data());
                // execv comes back only when it failed; after success this process has become
                // subhost and its own exit code is what arrives.
                return 126;
            });
        }
        // These are the parent's own copies of the descriptors. The child has ended by now, and a
        // descriptor of -1 was not opened.
        if (outFd >= 0) ::close(outFd);
        if (errFd >= 0) ::close(errFd);
        o.out = ReadAll(out);
        o.err = ReadAll(err);
        return o;
    }

    // Has to stand before dir_: members are initialised in the order of their declaration, and
    // dir_ is bound to the path that this object holds.
    test_support::TempDir temp_;
    const fs::path& dir_ = temp_.Root();
};

// Looks at the prepared file twice: as raw bytes for mark, line ends and one exact record, then
// through show for the meaning. The options that are left out matter too: no --encoding gives
// UTF-8, and a paper width of 420, ten text kinds and sixteen scales appear although none of them
// was given.
TEST_F(SubHost, PreparedFileShowsTheHostState)
{
    const Outcome p = Run({"prepare", dir_.string(), "--p1", "10,20", "--p2", "10,120.5", "--lgrp", "10", "--lay", "3",
                           "--col", "5", "--ltp", "2", "--wid", "3", "--lgname", "建物 A"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const fs::path file = dir_ / "JWC_TEMP.TXT";
    const std::string bytes = ReadAll(file);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // A lone LF raises only the second count, so the two are equal just when each LF has its CR.
    EXPECT_EQ(Count(bytes, "\r\n"), Count(bytes, "\n")) << "every line ends in CR LF";
    // The line ends on both sides make sure that this is a complete record and not part of a
    // longer one.
    EXPECT_NE(bytes.find("\r\nhp2 10 120.5\r\n"), std::string::npos);

    const QJsonObject j = ShowJson(file);
    EXPECT_EQ(j["encoding"].toString(), "utf-8");
    EXPECT_TRUE(j["MojiCode"].toBool());
    const QJsonObject cur = j["current"].toObject();
    EXPECT_EQ(cur["CurLGrp"].toInt(), 10);
    EXPECT_EQ(cur["CurLay"].toInt(), 3);
    EXPECT_EQ(cur["CurCol"].toInt(), 5);
    EXPECT_EQ(cur["CurLtp"].toInt(), 2);
    EXPECT_EQ(cur["CurWid"].toInt(), 3);
    EXPECT_TRUE(cur["WidF"].toBool());
    const QJsonArray points = j["indicatedPoints"].toArray();
    // Fatal, because the elements are read by index right below; the same holds for the other size
    // checks before an index.
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].toObject()["number"].toInt(), 1);
    EXPECT_EQ(points[0].toObject()["x"].toDouble(), 10.0);
    EXPECT_EQ(points[0].toObject()["y"].toDouble(), 20.0);
    EXPECT_EQ(points[1].toObject()["y"].toDouble(), 120.5);
    const QJsonArray groups = j["layerGroups"].toArray();
    // --lgname carries no group number: the name goes to the group chosen with --lgrp. Only groups
    // with a name are listed, so the list holds group 10 alone.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].toObject()["group"].toInt(), 10);
    EXPECT_EQ(groups[0].toObject()["name"].toString(), QString::fromUtf8("建物 A"));
    const QJsonObject settings = j["settings"].toObject();
    EXPECT_EQ(settings["ZumenXsize"].toDouble(), 420.0);
    EXPECT_EQ(settings["Mojisyu"].toArray().size(), 10);
    EXPECT_EQ(settings["LGrpScale"].toArray().size(), 16);
    EXPECT_EQ(j["entities"].toObject()["total"].toInt(), 0);
}

TEST_F(SubHost, PreparedCp932FileReadsBackItsNames)
{
    // No file named "tool" is made: prepare needs only the folder of that path. --layname, like
    // --lgname, names the current layer, here 15.
    const Outcome p = Run({"prepare", "--tool", (dir_ / "tool").string(), "--encoding", "cp932", "--lgname", "建物",
                           "--layname", "壁 \"北\"", "--lay", "15"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const std::string bytes = ReadAll(dir_ / "JWC_TEMP.TXT");
    ASSERT_FALSE(bytes.empty()) << "the folder of --tool holds the file";
    // The first three bytes must not be the UTF-8 mark, which a CP932 file does not carry.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.find("建物"), std::string::npos) << "no UTF-8 in a CP932 file";

    const QJsonObject j = ShowJson(dir_ / "JWC_TEMP.TXT");
    EXPECT_EQ(j["encoding"].toString(), "cp932");
    EXPECT_FALSE(j["MojiCode"].toBool());
    EXPECT_EQ(j["layerGroups"].toArray()[0].toObject()["name"].toString(), QString::fromUtf8("建物"));
    const QJsonObject layer = j["layers"].toArray()[0].toObject();
    EXPECT_EQ(layer["layer"].toInt(), 15);
    // The reader's own rule: the first double quote is dropped.
    EXPECT_EQ(layer["name"].toString(), QString::fromUtf8("壁 北\""));
    // Quotes in names come out escaped, and the whole text is valid JSON.
    EXPECT_EQ(j["current"].toObject()["CurLay"].toInt(), 15);
}

TEST_F(SubHost, SvgHoldsOneElementPerStrokeInItsColours)
{
    WriteAll(dir_ / "cmd.txt", ToolAnswer(kSmallDrawing));
    const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "out.svg").string()});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("drew 6 entities (line 6)"), std::string::npos) << o.out;
    const std::string svg = ReadAll(dir_ / "out.svg");
    EXPECT_EQ(Count(svg, "<line "), 4u);
    EXPECT_EQ(Count(svg, "<polyline "), 1u) << "a curve is one chain";
    // Line type 2 is set for the last line of the first layer only; lt1 comes back before the
    // curve. A second dashed element would mean that the type leaked into the next layer group.
    EXPECT_EQ(Count(svg, "stroke-dasharray"), 1u);
    std::set<std::string> colours;
    const std::regex stroke("stroke=\"(#[0-9a-f]{6})\"");
    // Takes the colour out of each stroke attribute. The set keeps each colour once, so this
    // checks which colours occur, and the count below checks how often red does.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stroke); it != std::sregex_iterator(); ++it)
        colours.insert((*it)[1]);
    EXPECT_EQ(colours, (std::set<std::string>{"#000000", "#ff0000", "#00ff00"}));
    // Both lines written after lc102 are red; the change to lt2 between them must leave the colour
    // as it is.
    EXPECT_EQ(Count(svg, "stroke=\"#ff0000\""), 2u);
    EXPECT_NE(svg.find("<g data-layer-group=\"0\" data-layer=\"0\">"), std::string::npos);
    EXPECT_NE(svg.find("<g data-layer-group=\"1\" data-layer=\"2\">"), std::string::npos);
}

TEST_F(SubHost, PngHasTheRequestedOrFittedSizeAndShowsTheLines)
{
    // A --size of one number fixes the width and fits the height to the drawing. For 500, the
    // margins leave 500 - 48 = 452 pixels for 100 units, so 4.52 pixels a unit; 50 units need 226
    // pixels, and with both margins the picture is 274 high.
    struct Case {
        const char* size;
        int width, height;
    };
    // The drawing is twice as wide as high; 24 pixels of margin on each side.
    const Case cases[] = {{"400x300", 400, 300}, {"500", 500, 24 + 226 + 24}};
    WriteAll(dir_ / "cmd.txt", ToolAnswer(kSmallDrawing));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const fs::path png = dir_ / "out.png";
        const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", png.string(), "--size", c.size});
        ASSERT_EQ(o.exitCode, 0) << o.err;
        EXPECT_NE(o.out.find("picture: " + png.string()), std::string::npos) << o.out;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        // One pixel near each colour is enough. The limits are wide because smoothed edges mix a
        // stroke's colour with the white behind it, and a thin line may have few pixels of its
        // pure colour.
        bool red = false, green = false, dark = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                red |= px.red() > 200 && px.green() < 80 && px.blue() < 80;
                green |= px.green() > 200 && px.red() < 80 && px.blue() < 80;
                dark |= px.red() < 60 && px.green() < 60 && px.blue() < 60;
            }
        EXPECT_TRUE(red && green && dark) << "red " << red << ", green " << green << ", dark " << dark;
        // The corner lies inside the margin of 24 pixels, where no stroke of the drawing reaches.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "white background";
    }
}

TEST_F(SubHost, LargeAnswerIsPaintedInEveryBand)
{
    // Enough segments for the painting to be split into bands: a red frame
    // around many short black strokes. Every row of the frame's sides must be
    // red, and the same file must paint the same picture each time.
    std::vector<std::string> answer = {"lc2"};
    // Short strokes on a grid of 80 by 80 places, x and y from 10 to 89: i = 81 gives "11 11 11.5
    // 11.5". After 6400 strokes the grid starts again, so 30000 strokes cover it more than four
    // times and stay inside the frame from 0 to 100.
    for (int i = 0; i < 30000; ++i) {
        const int x = 10 + i % 80, y = 10 + (i / 80) % 80;
        answer.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + ".5 " +
                         std::to_string(y) + ".5");
    }
    // The colour value 255 has only its lowest byte set, which is red. The four sides come last in
    // the file, after the black strokes.
    for (const char* side : {"0 0 100 0", "100 0 100 100", "100 100 0 100", "0 100 0 0"})
        answer.insert(answer.end(), {"lc10 255", "sl " + std::string(side)});
    WriteAll(dir_ / "cmd.txt", ToolAnswer(answer));
    QImage first;
    for (const char* name : {"a.png", "b.png"}) {
        const fs::path png = dir_ / name;
        const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", png.string(), "--size", "300x300"});
        ASSERT_EQ(o.exitCode, 0) << o.err;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
        // The first picture is kept and the second compared with it pixel by pixel. A band painted
        // in a different order or at a shifted place would show as a difference between two runs
        // on the same file.
        if (first.isNull()) {
            first = image;
            continue;
        }
        EXPECT_EQ(image, first);
    }
    int missing = 0;
    // The frame is 100 units in 300 - 48 = 252 pixels, so its upright sides lie at x = 24 and 24 +
    // 252 = 276. Rows 30 to 269 leave out the corners. That is 240 rows on two sides, 480 pixels,
    // and a gap where two bands meet would show as a row that is not red.
    for (int y = 30; y < 270; ++y) {
        for (const int x : {24, 276}) {
            const QColor px = first.pixelColor(x, y);
            missing += !(px.red() > 200 && px.green() < 80 && px.blue() < 80);
        }
    }
    EXPECT_EQ(missing, 0);
}

// Builds the host state in memory instead of preparing a file: two indicated points, 100 units
// apart, and colour 3. The library writes the answer and the program draws it. Five levels that
// double each time are 1 + 2 + 4 + 8 + 16 = 31 lines.
TEST_F(SubHost, TreeFromTheLibraryIsDrawnLineByLine)
{
    TJGdata jg;
    jg.MojiCode = true;
    jg.CurCol = 3;
    jg.IPoints[1] = TJwwIndPoint{true, 0.0, 0.0, 0};
    jg.IPoints[2] = TJwwIndPoint{true, 0.0, 100.0, 0};
    // Comes after the state is set and before the first drawing command; the tests that open a
    // host file keep the same order of state, S_Init, commands and save.
    jg.S_Init();
    TreeParams params;
    params.levels = 5;
    DrawTreeLine(jg, params);
    const fs::path file = dir_ / "JWC_TEMP.TXT";
    jg.SaveTempFile(file.u16string());

    const Outcome o = Run({"render", file.string(), "-o", (dir_ / "tree.svg").string()});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("drew 31 entities (line 31)"), std::string::npos) << o.out;
    const std::string svg = ReadAll(dir_ / "tree.svg");
    EXPECT_EQ(Count(svg, "<line "), 31u);
    EXPECT_EQ(Count(svg, "stroke=\"#00c000\""), 31u) << "colour 3 of the host's table";
}

// "#rrggbb" of a host colour number, as the library's colour table gives it.
std::string HostHex(std::int32_t col)
{
    // Asks the library for the colour instead of repeating its table here, so the expected colours
    // follow the table when it changes.
    TJGdata palette;
    palette.A_Col(col, 0);
    // The lowest byte is red, the next green, the third blue: 255 becomes "#ff0000" and 65280,
    // which is 0xFF00, becomes "#00ff00". The cast to an unsigned type keeps the shifts free of a
    // sign.
    const auto v = static_cast<std::uint32_t>(palette.aCol);
    // Exactly the size needed: the '#', six hexadecimal digits and the closing NUL.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu);
    return text;
}

// The points of the first element with this start ("<polyline class=\"arc\"").
std::vector<std::string> PointsOf(const std::string& svg, const std::string& start)
{
    // `start` must name an element that has a points attribute. When no element starts that way
    // the result is empty, which the size checks of the callers catch.
    const auto at = svg.find(start);
    if (at == std::string::npos) return {};
    // 8 is the length of the text points=" so that `from` stands on the first coordinate.
    const auto from = svg.find("points=\"", at) + 8;
    std::istringstream in(svg.substr(from, svg.find('"', from) - from));
    std::vector<std::string> points;
    // Splits at blanks and keeps the pieces as text, so two points are equal only when they were
    // written with the same digits.
    for (std::string p; in >> p;) points.push_back(p);
    return points;
}

TEST_F(SubHost, RenderDrawsEachKindOfCommandWithItsAttributes)
{
    struct Case {
        const char* name;
        std::vector<std::string> answer;
        std::vector<std::string> patterns;  // each must match the SVG
        const char* drew;
    };
    // The large numbers after lc10 are colours with red in the lowest byte: 65280 is 0x00FF00,
    // green; 16711680 is 0xFF0000, blue; 65535 is 0x00FFFF, red and green together, yellow. In
    // "solid in a colour number" the later lc3 takes the place of the lc10 colour. A text takes
    // its colour from the fourth value of cn0, here 6.
    const Case cases[] = {
        {"line",
         {"lc3", "lt2", "0 0 100 50"},
         {"<line class=\"line\"[^>]*stroke=\"" + HostHex(3) + "\"[^>]*stroke-dasharray"},
         "drew 1 entity (line 1)"},
        {"circle",
         {"lc4", "ci 50 50 10"},
         {"<polygon class=\"circle\"[^>]*stroke=\"" + HostHex(4) + "\""},
         "(circle 1)"},
        {"arc",
         {"lc5", "ci 50 50 10 0 1.5707963267949 1 0"},
         {"<polyline class=\"arc\"[^>]*stroke=\"" + HostHex(5) + "\""},
         "(arc 1)"},
        {"text of free size",
         {"cn0 3 3 0 6", "ch 10 10 1 0 \"Hello there"},
         {"<text class=\"text\"[^>]*fill=\"" + HostHex(6) + "\"[^>]*>Hello there</text>"},
         "(text 1)"},
        {"point", {"pn7", "pt 10 10"}, {"<path class=\"point\"[^>]*fill=\"" + HostHex(7) + "\""}, "(point 1)"},
        {"mark", {"pn8", "pt 10 10 2 0 3"}, {"<polygon class=\"mark\"[^>]*stroke=\"" + HostHex(8) + "\""}, "(mark 1)"},
        {"dimension",
         {"lc2", "msg", "0 0 100 0", "cs 0 5 1 0 \"100"},
         {"<line class=\"dimension\"[^>]*stroke=\"" + HostHex(2) + "\"", "<text class=\"dimension\"[^>]*>100</text>"},
         "drew 1 entity (dimension 1)"},
        {"solid of two points",
         {"lc10 255", "sl 0 0 100 0"},
         {"<line class=\"solid\"[^>]*stroke=\"#ff0000\""},
         "(solid2 1)"},
        {"solid in lc10's colour",
         {"lc10 65280", "sl 0 0 100 0 50 50"},
         {"<path class=\"solid\"[^>]*fill=\"#00ff00\""},
         "(solid3 1)"},
        {"solid in a colour number",
         {"lc10 65280", "lc3", "sl 0 0 100 0 100 50 0 50"},
         {"<path class=\"solid\"[^>]*fill=\"" + HostHex(3) + "\""},
         "(solid4 1)"},
        {"sector",
         {"lc10 16711680", "sc 50 50 10 1 0 0 1.5 0"},
         {"<path class=\"solid\"[^>]*fill=\"#0000ff\""},
         "(solidC 1)"},
        {"segment",
         {"lc10 16711680", "se 50 50 10 1 0 0 1.5 0"},
         {"<path class=\"solid\"[^>]*fill=\"#0000ff\""},
         "(solidE 1)"},
        {"ring", {"lc10 65535", "so 50 50 10 1 0 0 0 5"}, {"<path class=\"solid\"[^>]*fill=\"#ffff00\""}, "(solidO 1)"},
        {"arc band",
         {"lc10 65535", "sg 50 50 10 1 0 0 3 5"},
         {"<path class=\"solid\"[^>]*fill=\"#ffff00\""},
         "(solidG 1)"},
        {"curve",
         {"pl", "0 0 10 0", "10 0 10 10", "10 10 0 10", "#"},
         {"<polyline class=\"curve\""},
         "drew 3 entities (line 3)"},
        // Taken by their keywords: neither is a segment.
        {"comment and area",
         {"h# 100 200 300", "h#1 2 3 4", "hn 0 0 10 10", "0 0 10 10"},
         {"<line class=\"line\""},
         "drew 1 entity (line 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg;
        ASSERT_NO_FATAL_FAILURE(ExpectRendered(c.answer, c.drew, c.patterns, svg));
        // Each pattern stands for one element, so the number of elements with a class must equal
        // the number of patterns. This catches something drawn in addition, which the patterns
        // alone would let pass: a dimension has two, its line and its text, and a comment or an
        // area has none.
        EXPECT_EQ(Count(svg, "class="), c.patterns.size()) << svg;
    }
}

// An arc from 0.5 to 0.5 could be taken for one of no length; it has to be the whole circle. The
// second arc shows that the rule holds for equal angles only.
TEST_F(SubHost, ArcWithEqualAnglesIsAFullTurn)
{
    const std::string arc = "<polyline class=\"arc\"";
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"ci 50 50 10 0.5 0.5 1 0"}));
    ASSERT_EQ(Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "full.svg").string()}).exitCode, 0);
    const auto full = PointsOf(ReadAll(dir_ / "full.svg"), arc);
    ASSERT_GT(full.size(), 100u);
    // The first and the last point are compared as written text, so the circle must close exactly
    // and not just nearly.
    EXPECT_EQ(full.front(), full.back()) << "the arc closes on itself";

    WriteAll(dir_ / "cmd.txt", ToolAnswer({"ci 50 50 10 0.5 2.0 1 0"}));
    ASSERT_EQ(Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "part.svg").string()}).exitCode, 0);
    const auto part = PointsOf(ReadAll(dir_ / "part.svg"), arc);
    ASSERT_GE(part.size(), 2u);
    EXPECT_NE(part.front(), part.back());
    // The second arc spans 2.0 - 0.5 = 1.5 radians of the full 6.28, about 24 percent. With points
    // spread evenly along the arc it needs fewer than a third of the full turn's points.
    EXPECT_LT(part.size(), full.size() / 3);
}

TEST_F(SubHost, RenderAndShowRefuseTheHostOptions)
{
    WriteAll(dir_ / "cmd.txt", ToolAnswer(kSmallDrawing));
    const std::string file = (dir_ / "cmd.txt").string(), out = (dir_ / "out.svg").string();
    // These options describe the state of the host, which render and show take from a file
    // instead. Eleven options with two commands give 22 runs.
    const std::vector<std::vector<std::string>> options = {
        {"--p1", "1,2"},    {"--p2", "3,4"},         {"--lgrp", "1"}, {"--lay", "2"},
        {"--col", "3"},     {"--ltp", "2"},          {"--wid", "1"},  {"--lgname", "a"},
        {"--layname", "b"}, {"--encoding", "cp932"}, {"--tool", "x"},
    };
    for (const auto& option : options) {
        // `args` is a copy for each command, since the option is added to it. Before that the
        // command line is a good one, so the added option is its only fault.
        for (std::vector<std::string> args :
             {std::vector<std::string>{"render", file, "-o", out}, std::vector<std::string>{"show", file}}) {
            args.insert(args.end(), option.begin(), option.end());
            SCOPED_TRACE(args[0] + " " + option[0]);
            const Outcome o = Run(args);
            EXPECT_EQ(o.exitCode, 2);
            EXPECT_NE(o.err.find("takes no option " + option[0]), std::string::npos) << o.err;
        }
    }
}

TEST_F(SubHost, LargeTextsArePaintedInTheirColour)
{
    // Texts far above the painter's own glyph sizes, level and turned.
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"cn0 3 3 0 2", "ch 0 0 1 0 \"HHHH", "ch 0 6 1 1 \"HHHH"}));
    const fs::path png = dir_ / "out.png";
    ASSERT_EQ(Run({"render", (dir_ / "cmd.txt").string(), "-o", png.string(), "--size", "800x800"}).exitCode, 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
    // Only pixels of exactly this colour are counted. The smoothed edges of the letters are left
    // out, and a text that is merely outlined or in another shade cannot reach the count.
    const QColor want(QString::fromStdString(HostHex(2)));
    int level = 0, turned = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != want) continue;
            (y > image.height() * 3 / 5 ? level : turned) += 1;
        }
    // High enough that a few stray pixels cannot pass for a text; each of the two has to be filled
    // on its own.
    EXPECT_GT(level, 5000);
    EXPECT_GT(turned, 5000);
}

TEST_F(SubHost, BadCommandLinesExitWithUsage)
{
    // A usage error is two lines on stderr: the fault, and where the usage
    // of the command named (else the list of commands) is told.
    struct Case {
        std::vector<std::string> args;
        const char* fault;
        const char* pointer;
    };
    // None of the named files exists. A fault in the command line must be found before a file is
    // opened, otherwise these runs would end in 1 for a file that cannot be read and not in 2.
    const Case cases[] = {
        {{}, "no command given", "'subhost --help'"},
        {{"frobnicate"}, "unknown command 'frobnicate'", "'subhost --help'"},
        {{"help", "frobnicate"}, "unknown command 'frobnicate'", "'subhost --help'"},
        {{"show"}, "'show' needs FILE", "'subhost show --help'"},
        {{"show", "a", "b"}, "not 'b' too", "'subhost show --help'"},
        {{"render", "f.txt"}, "needs -o", "'subhost render --help'"},
        {{"render", "f.txt", "-o", "f.jpg"}, "must end in .png or .svg", "'subhost render --help'"},
        {{"render", "f.txt", "-o", "f.png", "--size", "0x10"}, "--size takes", "'subhost render --help'"},
        {{"prepare", "--lgrp", "16"}, "--lgrp takes", "'subhost prepare --help'"},
        {{"prepare", "--p1", "1"}, "--p1 takes", "'subhost prepare --help'"},
        {{"prepare", "--p1", "1,y"}, "--p1 takes", "'subhost prepare --help'"},
        {{"prepare", "--col"}, "--col needs a value", "'subhost prepare --help'"},
        {{"prepare", "--encoding", "latin1"}, "--encoding takes", "'subhost prepare --help'"},
        {{"prepare", "--size", "100"}, "takes no option --size", "'subhost prepare --help'"},
        {{"prepare", "a", "b"}, "not 'b' too", "'subhost prepare --help'"},
        {{"run"}, "'run' needs TOOL", "'subhost run --help'"},
        {{"run", "tool", "-o", "x.bmp"}, "must end in .png or .svg", "'subhost run --help'"},
        {{"check", "a", "--host"}, "--host needs a value", "'subhost check --help'"},
        {{"render", "f.txt", "--before=yes"}, "--before takes no value", "'subhost render --help'"},
        {{"show", "f.txt", "--entities=all"}, "--entities takes no value", "'subhost show --help'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(Count(o.err, "\n"), 2u) << o.err;
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with these words.
        EXPECT_EQ(o.err.rfind("subhost: ", 0), 0u) << o.err;
        // The start of the second line. The fault is searched before it and the pointer to the
        // usage from it on, so the two cannot change places. Without a line end, npos + 1 wraps
        // round to 0, the first part is empty, and the search for the fault fails.
        const std::size_t second = o.err.find('\n') + 1;
        EXPECT_NE(o.err.substr(0, second).find(c.fault), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.pointer, second), std::string::npos) << o.err;
    }
}

TEST_F(SubHost, HelpPrintsTheUsageOnStdout)
{
    struct Case {
        std::vector<std::string> args;
        const char* usage;
    };
    // The last row asks for help in a command line that would otherwise be a fault, since render
    // is given no -o: the request for help goes first and the run succeeds.
    const Case cases[] = {
        {{"--help"}, "Usage: subhost COMMAND"},    {{"help"}, "Usage: subhost COMMAND"},
        {{"-h"}, "Usage: subhost COMMAND"},        {{"help", "run"}, "Usage: subhost run"},
        {{"run", "--help"}, "Usage: subhost run"}, {{"render", "f.txt", "-h"}, "Usage: subhost render"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.err, "");
        // Position 0 limits the search to the start of the output, so nothing may stand before the
        // usage.
        EXPECT_EQ(o.out.rfind(c.usage, 0), 0u) << o.out;
    }
}

TEST_F(SubHost, BadInputFilesFailCleanlyOrDrawWhatTheyCan)
{
    struct Case {
        const char* name;
        std::string bytes;  // empty name: no file at all
        // Tells a missing file from an empty one, as both rows have no bytes. A missing file is a
        // failure with exit code 1; an empty one gives an empty picture and success.
        bool exists;
        int exitCode;
        const char* says;
    };
    // The binary row states its length because its first byte is a NUL, at which a plain C string
    // would end. In the row of huge numbers 1e999 is already beyond a double, and the width from
    // -1e308 to 1e308 overflows as well; a picture must still come out.
    const Case cases[] = {
        {"missing", "", false, 1, "cannot read"},
        {"empty", "", true, 0, "drew 0 entities"},
        {"binary", std::string("\x00\xff\xfe\x01 9 9 9\n\x80\x81", 12), true, 0, "drew 0 entities"},
        {"huge numbers", ToolAnswer({"1e999 0 1e308 -1e308", "-1e308 -1e308 1e308 1e308", "ci 0 0 1e308"}), true, 0,
         "picture: "},
        {"hq only", ToolAnswer({"hq"}), true, 0, "drew 0 entities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "in.txt";
        // The row before may have left its in.txt, and the row without a file needs it gone.
        fs::remove(file);
        if (c.exists) WriteAll(file, c.bytes);
        for (const char* out : {"out.png", "out.svg"}) {
            const Outcome o = Run({"render", file.string(), "-o", (dir_ / out).string()});
            EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
            // A success reports on stdout and a failure on stderr, so both are searched as one
            // text.
            EXPECT_NE((o.out + o.err).find(c.says), std::string::npos) << o.out << o.err;
        }
        // show must judge the same file as render does: exit code 1 only when there is no file.
        EXPECT_EQ(Run({"show", file.string()}).exitCode, c.exitCode);
    }
    // A picture that cannot be written is a failure, not a success.
    WriteAll(dir_ / "in.txt", ToolAnswer(kSmallDrawing));
    for (const char* out : {"no-such-folder/out.png", "no-such-folder/out.svg"}) {
        const Outcome o = Run({"render", (dir_ / "in.txt").string(), "-o", (dir_ / out).string()});
        // The command line is correct and the work fails, so the code is 1 and not 2.
        EXPECT_EQ(o.exitCode, 1) << out;
        EXPECT_NE(o.err.find("cannot write"), std::string::npos) << o.err;
    }
}

TEST_F(SubHost, FilesThatCannotBeReadAreNamedWithTheReason)
{
    WriteAll(dir_ / "answer.txt", ToolAnswer(kSmallDrawing));
    const fs::path locked = dir_ / "locked.txt";
    WriteAll(locked, ToolAnswer(kSmallDrawing));
    // Takes away every permission bit. Root could still read the file, which is why the runs below
    // go through RunUnprivileged.
    fs::permissions(locked, fs::perms::none);
    fs::create_directory(dir_ / "folder");
    // One way in which reading fails, with the words that the message must give for it.
    struct Reason {
        fs::path file;
        const char* words;
    };
    const Reason reasons[] = {
        {dir_ / "absent.txt", "no such file"},
        {dir_ / "folder", "not a file"},
        {locked, "permission denied"},
    };
    const std::string answer = (dir_ / "answer.txt").string(), picture = (dir_ / "out.svg").string();
    // Each command that reads a file, with F for the file it cannot read:
    // host files through the library's reader, answers and records as text.
    const std::vector<std::vector<std::string>> commands = {
        {"show", "F"},
        {"show", "F", "--entities"},
        {"render", "F", "-o", picture},
        {"render", answer, "--host", "F", "-o", picture},
        {"check", "F"},
        {"check", answer, "--host", "F"},
        {"prepare", dir_.string(), "--from", "F"},
        {"prepare", dir_.string(), "--entities", "F"},
    };
    // Three reasons with eight commands are 24 runs. They have to agree on one wording, although
    // host files and answers are read in different ways.
    for (const Reason& r : reasons) {
        for (std::vector<std::string> args : commands) {
            // Replaces only arguments that are exactly "F", in a copy of the command, so the table
            // serves the next reason unchanged.
            std::replace(args.begin(), args.end(), std::string("F"), r.file.string());
            std::string line = r.words;
            for (const auto& a : args) line += " " + a;
            SCOPED_TRACE(line);
            const Outcome o = RunUnprivileged(args);
            EXPECT_EQ(o.exitCode, 1);
            // Compares the whole of stderr: one line that names the file and the reason, with
            // nothing before or after it.
            EXPECT_EQ(o.err, "subhost: cannot read '" + r.file.string() + "': " + r.words + "\n");
        }
    }
    // The host's file that cannot be written is named with its reason too.
    fs::create_directories(dir_ / "host" / "JWC_TEMP.TXT");
    const Outcome o = Run({"prepare", (dir_ / "host").string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "subhost: cannot write '" + (dir_ / "host" / "JWC_TEMP.TXT").string() + "': not a file\n");
}

TEST_F(SubHost, RunReportsWhatTheToolDid)
{
    struct Case {
        const char* name;
        // The body of a shell script for MakeTool. In the rows that write an answer, printf turns
        // octal escapes into bytes: 357, 273 and 277 are 0xEF, 0xBB and 0xBF, the UTF-8 mark.
        const char* script;
        int exitCode;
        const char* says;
        bool picture;
    };
    // A finding in the answer makes the run end in 1, but the picture is still drawn from what can
    // be read. No picture is made when the tool cancelled, failed or removed the file. Leaving the
    // file unchanged with exit status 0 counts as cancelling and is a success.
    const Case cases[] = {
        {"accepts",
         "printf '\\357\\273\\277lg0\\r\\nly0\\r\\nlc2\\r\\n0 0 10 10\\r\\n10 10 20 0\\r\\n' > JWC_TEMP.TXT\n", 0,
         "drew 2 entities", true},
        {"answers what the host cannot read", "printf '\\357\\273\\277ci 1 2\\r\\n0 0 10 10\\r\\n' > JWC_TEMP.TXT\n", 1,
         "JWC_TEMP.TXT:1: 'ci' (a circle or an arc) takes 3 or 7 values, not 2", true},
        // Judged by the request's encoding, not by the answer that replaced it.
        {"answers a UTF-8 request without the mark", "printf '0 0 10 10\\r\\n' > JWC_TEMP.TXT\n", 1,
         "JWC_TEMP.TXT: the host asked for UTF-8 with a byte-order mark; the answer has no byte-order mark", true},
        {"cancels", "exit 0\n", 0, "cancelled: the tool left", false},
        {"fails", "exit 3\n", 1, "exit status 3", false},
        {"removes the file", "rm JWC_TEMP.TXT\n", 1, "left no readable", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path tool = MakeTool("tool.sh", c.script);
        // With no -o the picture takes the name of the host's file and lies beside it.
        const fs::path picture = dir_ / "JWC_TEMP.png";
        // Removes the picture of the row before; otherwise a row that must not draw one would find
        // the old file.
        fs::remove(picture);
        const Outcome o = Run({"run", tool.string()});
        EXPECT_EQ(o.exitCode, c.exitCode) << o.out << o.err;
        EXPECT_NE((o.out + o.err).find(c.says), std::string::npos) << o.out << o.err;
        EXPECT_EQ(fs::exists(picture), c.picture);
        if (c.picture) {
            EXPECT_NE(o.out.find("picture: " + picture.string()), std::string::npos) << o.out;
        }
    }
}

TEST_F(SubHost, RunPreparesTheFileBeforeTheToolStarts)
{
    // The script keeps a copy of the file as it finds it and only then writes its answer over it.
    // The copy shows what was ready when the tool started. In the second printf, \277 is followed
    // by the digit 0 of the answer: an octal escape ends after three digits.
    const fs::path tool =
        MakeTool("ramus", "cp JWC_TEMP.TXT seen.txt\nprintf '\\357\\273\\2770 0 5 5\\r\\n' > JWC_TEMP.TXT\n");
    const fs::path svg = dir_ / "answer.svg";
    const Outcome o = Run({"run", tool.string(), "-o", svg.string(), "--p1", "1,2", "--col", "7"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string seen = ReadAll(dir_ / "seen.txt");
    // Line ends on both sides again, so that lc7 is a whole record and not the start of a longer
    // one.
    EXPECT_NE(seen.find("\r\nlc7\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\nhp1 1 2\r\n"), std::string::npos) << seen;
    EXPECT_EQ(Count(ReadAll(svg), "<line "), 1u);
}

TEST_F(SubHost, RunRefusesWhatCannotBeStarted)
{
    // This file exists but has no execute bit, the other one does not exist; both have to be
    // refused with the same words.
    WriteAll(dir_ / "plain.txt", "not a program");
    for (const fs::path& tool : {dir_ / "plain.txt", dir_ / "absent"}) {
        const Outcome o = Run({"run", tool.string()});
        EXPECT_EQ(o.exitCode, 1) << tool;
        EXPECT_NE(o.err.find("not an executable program"), std::string::npos) << o.err;
    }
}

// --- the workbench: check, prepare from files, entities, the host under the answer ---

// An answer the way a sloppy tool writes it: the given bytes, lines ended by
// CR LF, no byte-order mark.
std::string AnsiAnswer(const std::vector<std::string>& lines)
{
    // Bytes go out as they are given, so a caller can write CP932 characters or broken sequences
    // as hexadecimal escapes.
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The same lines in UTF-16 LE with its mark.
std::string Utf16Answer(const std::vector<std::string>& lines)
{
    // Goes through the decoded text, so the lines must be valid UTF-8, unlike those for
    // AnsiAnswer.
    return ramus::EncodeTextFile(ramus::DecodeUtf8(AnsiAnswer(lines)), ramus::TextEncoding::Utf16LE);
}

// A host file made again in UTF-16 LE: the tool answers it in the ANSI code page.
void RewriteAsUtf16(const fs::path& file)
{
    // Only the encoding of the file changes, its text stays the same. The assertion after it makes
    // sure that the file came from prepare in UTF-8. It is fatal only inside this helper, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    const ramus::DecodedText decoded = ramus::DecodeText(ReadAll(file));
    ASSERT_EQ(decoded.encoding, ramus::TextEncoding::Utf8Bom);
    WriteAll(file, ramus::EncodeTextFile(decoded.text, ramus::TextEncoding::Utf16LE));
}

TEST_F(SubHost, CheckFindsWhatTheHostCannotCarryOut)
{
    using namespace std::string_literals;
    // One answer and the findings that check must print for it, complete and without the folder in
    // front. A row without findings is an answer that must pass.
    struct Case {
        const char* name;
        std::string answer;
        const char* host;                   // --encoding of the host file; "" for no --host
        std::vector<std::string> findings;  // each must be printed; none: clean
    };
    // Some texts are split into two literals because a hexadecimal escape takes every hexadecimal
    // digit after it: in "\xC2\x9B" "2J" the 2 would join the escape. Places count characters, not
    // bytes: in the CP932 row the quote is character 12, the two bytes 82 A0 are character 13, and
    // the bad byte 81 is character 14. The text with a NUL is a std::string literal, so that
    // adding '\0' appends a character.
    const Case cases[] = {
        {"unknown keyword", ToolAnswer({"lc2", "foo bar"}), "", {"cmd.txt:2: unknown keyword 'foo'"}},
        {"too few values",
         ToolAnswer({"ci 1 2"}),
         "",
         {"cmd.txt:1: 'ci' (a circle or an arc) takes 3 or 7 values, not 2"}},
        {"segment of five", ToolAnswer({"1 2 3 4 5"}), "", {"cmd.txt:1: a segment line takes 4 values, not 5"}},
        {"the lines of one first item together",
         ToolAnswer({"lc10 1 2", "cn0 1"}),
         "",
         {"cmd.txt:1: 'lc10' (the colour or a solid colour) takes 0 or 1 values, not 2",
          "cmd.txt:2: 'cn0' (the text kind or the free text size) takes 0 or 4 values, not 1"}},
        {"not finite", ToolAnswer({"ci 5 5 nan"}), "", {"cmd.txt:1: value 3 'nan' is not a finite number"}},
        {"infinity", ToolAnswer({"ci 5 5 infinity"}), "", {"cmd.txt:1: value 3 'infinity' is not a finite number"}},
        {"a solid of three values",
         ToolAnswer({"sl 1 2 3"}),
         "",
         {"cmd.txt:1: 'sl' (a straight solid) takes 4, 6 or 8 values, not 3"}},
        {"a separator after the last value",
         ToolAnswer({"ci 0 0 5 ", "0 0 1 1\t", "lc10 ", "hq \t "}),
         "",
         {"cmd.txt:1: the line ends in a blank or a tab: the host reads one more, empty value after it "
          "(4 values after 'ci')",
          "cmd.txt:2: the line ends in a blank or a tab: the host reads one more, empty value after it "
          "(5 values in a segment line)",
          "cmd.txt:3: the line ends in a blank or a tab: the host reads one more, empty value after it "
          "(1 value after 'lc10')",
          "cmd.txt:4: the line ends in a blank or a tab: the host reads one more, empty value after it "
          "(1 value after 'hq')"}},
        {"only blanks and tabs separate",
         ToolAnswer({"ci 0,0,5", "ci 0= 0 5"}),
         "",
         {"cmd.txt:1: 'ci' (a circle or an arc) takes 3 or 7 values, not 1",
          "cmd.txt:2: 'ci' (a circle or an arc) takes 3 or 7 values, not 1"}},
        {"past a NUL",
         ToolAnswer({"lc2", "ci 0 0 5"s + '\0' + "zzz bad line", "yyy", "hq"}),
         "",
         {"cmd.txt:2: a NUL (\\x00): the host reads nothing after it", "cmd.txt:2: unknown keyword 'zzz'",
          "cmd.txt:3: unknown keyword 'yyy'"}},
        {"control characters",
         ToolAnswer({"\x1B]0;title\x07", "\x1B[2J", "ch 0 0 1 0 \"a\tb", "ci\x01 0 0 5"}),
         "",
         {"cmd.txt:1: the host drops the control character \\x1B and 1 more", "cmd.txt:1: unknown keyword ']0;title'",
          "cmd.txt:2: the host drops the control character \\x1B", "cmd.txt:2: unknown keyword '[2J'",
          "cmd.txt:3: the host drops the control character \\x09 (after a double quote a tab separates nothing)",
          "cmd.txt:4: the host drops the control character \\x01"}},
        {"escaped in the messages",
         ToolAnswer({"\xC2\x9B"
                     "2J",
                     "a\\x1B",
                     "\xE2\x80\xAE"
                     "evil"}),
         "",
         {"cmd.txt:1: unknown keyword '\\u009B2J'", "cmd.txt:2: unknown keyword 'a\\\\x1B'",
          "cmd.txt:3: unknown keyword '\\u202Eevil'"}},
        {"invalid UTF-8",
         ToolAnswer({"ch 0 0 1 0 \"a\xFF\xFE"
                     "b\xC3",
                     "\xED\xA0\x80 1 2 3"}),
         "",
         {"cmd.txt:1: '\\xFF\\xFE' at character 14 (and 1 more byte) is not valid in UTF-8: the host cannot read "
          "the line as written",
          "cmd.txt:2: '\\xED\\xA0\\x80' at character 1 is not valid in UTF-8",
          "cmd.txt:2: unknown keyword '\\xED\\xA0\\x80'"}},
        {"invalid CP932",
         AnsiAnswer({"ch 0 0 1 0 \"\x82\xA0\x81 \xB1", "\xEF\xBB\xBF 1 2 3"}),
         "cp932",
         {"cmd.txt:1: '\\x81' at character 14 is not valid in the ANSI code page (CP932)",
          "cmd.txt:2: '\\xEF' at character 1 is not valid in the ANSI code page (CP932)",
          "cmd.txt:2: unknown keyword '\\xEF\xEF\xBD\xBB\xEF\xBD\xBF'"}},
        {"UTF-16 without a host", Utf16Answer({"0 0 10 0"}), "", {"cmd.txt: the answer is UTF-16"}},
        {"UTF-8 to a UTF-16 host",
         ToolAnswer({"0 0 10 0"}),
         "utf16",
         {"cmd.txt: the host asked for the ANSI code page"}},
        {"CP932 to a UTF-16 host", AnsiAnswer({"ch 0 0 1 0 \"\x82\xA0?", "hq"}), "utf16", {}},
        {"beyond the range", ToolAnswer({"0 0 1e999 0"}), "", {"cmd.txt:1: value 3 '1e999' is not a finite number"}},
        {"not a number", ToolAnswer({"pt 1 x"}), "", {"cmd.txt:1: value 2 'x' is not a number"}},
        {"attached value",
         ToolAnswer({"lgG", "lc1.5", "ly"}),
         "",
         {"cmd.txt:1: 'lgG'", "cmd.txt:2: 'lc1.5'", "cmd.txt:3: 'ly'"}},
        {"text without its quote", ToolAnswer({"ch 0 0 1 0 abc"}), "", {"cmd.txt:1: 'ch' (a text) needs its text"}},
        {"empty file", "", "", {"cmd.txt: the file is empty"}},
        {"only a mark", "\xEF\xBB\xBF", "", {"cmd.txt: the file holds no command"}},
        {"no mark for UTF-8", AnsiAnswer({"0 0 10 0"}), "utf8", {"cmd.txt: the host asked for UTF-8"}},
        {"a mark for CP932", ToolAnswer({"0 0 10 0"}), "cp932", {"cmd.txt: the host asked for the ANSI code page"}},
        {"texts lost to CP932",
         AnsiAnswer({"ch 0 0 1 0 \"?x?", "cn\"$?"}),
         "utf8",
         {"cmd.txt: the host asked for UTF-8", "cmd.txt:1: the text '?x?' holds '?'",
          "cmd.txt:2: the text '?' holds '?'"}},
        {"clean",
         ToolAnswer({"h# made by a tool",
                     "hn 0 0 10 10",
                     "bz",
                     "lg1A",
                     "lyFFFFFFFF",
                     "lc10",
                     "lc10 255",
                     "lt2",
                     "lw3",
                     "cn0 2 2 0 1",
                     "cn0",
                     "cn3",
                     "cc2",
                     "cn\"$<font name>",
                     "pn3",
                     "z1",
                     "z5",
                     "pl",
                     "0 0 1 1",
                     "#",
                     "msg",
                     "0 0 10 0",
                     "cs 5 1 1 0 \"10",
                     "pt 1 2",
                     "pt 1 2 1 0 3",
                     "ci 0 0 1",
                     "ci 0 0 1 0 1.5 1 0",
                     "ch 0 0 1 0 \" a b ",
                     "c2 0 0 1 0 \"",
                     "sl 0 0 1 0",
                     "sl 0 0 1 0 1 1",
                     "sl 0 0 1 0 1 1 0 1",
                     "sc 0 0 1 1 0 0 1 0",
                     "se 0 0 1 1 0 0 1 100",
                     "so 0 0 2 1 0 0 1 1",
                     "sg 0 0 2 1 0 0 1 1",
                     "-1.5E-3 +2 3. .4",
                     "ch 0 0 1 0 \"why?",
                     " \t \t",
                     "lc-2147483648",
                     "ci\t0\t0 \t 1",
                     "ch 0 0 1 0 \"\xEF\xBF\xBD \xF0\x90\x82\x80 \xE6\xBC\xA2",
                     "hq"}),
         "utf8",
         {}},
        {"the single line hq in CP932", AnsiAnswer({"hq"}), "cp932", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path answer = dir_ / "cmd.txt";
        WriteAll(answer, c.answer);
        std::vector<std::string> args = {"check", answer.string()};
        // An empty name means that the answer is checked without a host file; then there is no
        // encoding that the host asked for.
        if (*c.host) {
            // prepare is not asked for UTF-16. For those rows it writes UTF-8, and the file is
            // then encoded again.
            const bool utf16 = std::string_view(c.host) == "utf16";
            ASSERT_EQ(Run({"prepare", dir_.string(), "--encoding", utf16 ? "utf8" : c.host}).exitCode, 0);
            if (utf16) {
                ASSERT_NO_FATAL_FAILURE(RewriteAsUtf16(dir_ / "JWC_TEMP.TXT"));
            }
            args.insert(args.end(), {"--host", (dir_ / "JWC_TEMP.TXT").string()});
        }
        const Outcome o = Run(args);
        // Line ends are the only control characters allowed in the report, although some answers
        // hold escape sequences. Where char is signed, the bytes of UTF-8 text above 0x7F are
        // negative; the test for b >= 0 keeps them from being taken for control characters.
        EXPECT_FALSE(std::any_of(o.out.begin(), o.out.end(), [](char b) { return b != '\n' && b >= 0 && b < 0x20; }))
            << "no control byte of the answer reaches the terminal\n"
            << o.out;
        EXPECT_EQ(o.exitCode, c.findings.empty() ? 0 : 1) << o.out << o.err;
        for (const std::string& f : c.findings) {
            // Findings in the table begin with "cmd.txt", while the program prints the full path.
            // The file name's length is cut from the path and the finding put in its place, which
            // gives the folder followed by the finding.
            const std::string line =
                answer.string().substr(0, answer.string().size() - std::string("cmd.txt").size()) + f;
            EXPECT_NE(o.out.find(line), std::string::npos) << "missing: " << line << "\n" << o.out;
        }
        if (c.findings.empty()) {
            EXPECT_NE(o.out.find("the host can carry out every line"), std::string::npos) << o.out;
        } else {
            // A finding that the table does not list adds a line, so this count is what catches a
            // report of too much.
            EXPECT_EQ(Count(o.out, "\n"), c.findings.size() + 1) << "one line per finding and a count\n" << o.out;
        }
    }
}

TEST_F(SubHost, ShowNamesTheEncodingOfAUtf16HostFile)
{
    ASSERT_EQ(Run({"prepare", dir_.string()}).exitCode, 0);
    // The host file keeps its text and only changes its encoding, so the encoding name and
    // MojiCode are what this test is about.
    ASSERT_NO_FATAL_FAILURE(RewriteAsUtf16(dir_ / "JWC_TEMP.TXT"));
    const QJsonObject j = ShowJson(dir_ / "JWC_TEMP.TXT");
    EXPECT_EQ(j["encoding"].toString().toStdString(), "utf-16le");
    EXPECT_FALSE(j["MojiCode"].toBool()) << "answered in the ANSI code page";
}

// Every encoding of the text layer as the host's file: show gives each a
// name of its own, and check --host asks for the answer that
// JwwAnswer::EncodingFor gives it. Of the answers in the encodings the host
// reads, that one passes and every other is a finding that names it.
TEST_F(SubHost, EveryHostEncodingIsNamedAndAsksForItsAnswer)
{
    ASSERT_EQ(Run({"prepare", dir_.string(), "--encoding", "utf8"}).exitCode, 0);
    const fs::path host = dir_ / "JWC_TEMP.TXT";
    const fs::path answer = dir_ / "cmd.txt";
    // The text of the request without its encoding, taken once and then written in each encoding
    // in turn.
    const std::u16string request = ramus::DecodeText(ReadAll(host)).text;
    std::set<std::string> names;
    for (const ramus::TextEncoding encoding : ramus::kTextEncodings) {
        SCOPED_TRACE(static_cast<int>(encoding));
        WriteAll(host, ramus::EncodeTextFile(request, encoding));
        const std::string name = ShowJson(host)["encoding"].toString().toStdString();
        EXPECT_FALSE(name.empty());
        // insert tells in `second` whether the name was new, so a repeated name fails here.
        EXPECT_TRUE(names.insert(name).second) << "'" << name << "' names two encodings";

        // The table row of the one answer encoding that belongs to this host encoding. It is fatal
        // when there is none, since the row is read below.
        const JwwAnswer::EncodingRow* asked = JwwAnswer::Find(JwwAnswer::EncodingFor(encoding));
        ASSERT_NE(asked, nullptr);
        for (const JwwAnswer::EncodingRow& row : JwwAnswer::kEncodings) {
            // The answer itself is a plain segment that is good in any encoding, so only the
            // encoding can be the cause of a finding.
            WriteAll(answer, ramus::EncodeTextFile(u"0 0 10 0\r\n", row.encoding));
            const Outcome o = Run({"check", answer.string(), "--host", host.string()});
            if (row.encoding == asked->encoding) {
                EXPECT_EQ(o.exitCode, 0) << row.description << "\n" << o.out;
            } else {
                EXPECT_EQ(o.exitCode, 1) << row.description << "\n" << o.out;
                // The semicolon ends the description in the message, so a description that is only
                // the beginning of another one does not match by chance.
                EXPECT_NE(o.out.find("the host asked for " + std::string(asked->description) + ";"), std::string::npos)
                    << o.out;
            }
        }
    }
}

TEST_F(SubHost, CheckRefusesBadUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"check"},
        {"check", "a", "b"},
        {"check", "a", "--host"},
        {"check", "a", "--p1", "1,2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.size());
        EXPECT_EQ(Run(args).exitCode, 2);
    }
    // The command line is complete; it is the file that is missing, so this is a failure at work
    // with code 1.
    EXPECT_EQ(Run({"check", (dir_ / "absent.txt").string()}).exitCode, 1) << "a missing answer is no usage error";
}

// A call of a command writer from the table of host records and commands:
// each command's sample, and the examples of its reference, which reach the
// edge cases (hexadecimal layers, mapped colours, texts outside 1..9).
struct WriterCall {
    std::string_view command;
    bool sample = false;       // the command's sample, which writes
    bool drawsEntity = false;  // a line of the command draws an entity
    std::size_t lines = 0;     // the command's JWW_HOST_LINE rows
    // A plain function pointer is enough because the lambdas built from the table capture nothing;
    // what they need comes in through `jg`.
    void (*call)(TJGdata& jg) = nullptr;
};

// Reads the table by giving each of its row macros a meaning and then including it inside this
// function: every row becomes a statement that runs in the order of the table. A command row opens
// an entry, the line rows under it add to that entry, and an example row adds an entry of its own
// under the same command name.
std::vector<WriterCall> WriterCallsOfTheTable()
{
    std::vector<WriterCall> calls;
    // Line and example rows also stand under records, adders and setters. Without this flag they
    // would be counted for the last command before them, or read calls.back() while the list is
    // still empty.
    bool inCommand = false;  // the rows below belong to a command
#define JWW_HOST_RECORD(...) inCommand = false;
#define JWW_HOST_ADDER(...) inCommand = false;
#define JWW_HOST_SETTER(...) inCommand = false;
// The sample becomes the body of a lambda, so it runs only when a test calls it on an object of
// its own. The entry starts with no lines and as drawing nothing; the rows below it fill that in.
#define JWW_HOST_COMMAND(name, keyword, lines, writtenWhen, sample) \
    inCommand = true;                                               \
    calls.push_back({#name, true, false, 0, [](TJGdata& jg) { sample; }});
// Adds to the newest entry, so a command's line rows have to come before its examples; after an
// example they would be counted for the example. One line of a kind other than None is enough to
// mark the command as one that draws.
#define JWW_HOST_LINE(keyword, suffix, attached, values, text, kind, what)      \
    if (inCommand) {                                                            \
        ++calls.back().lines;                                                   \
        if (std::string_view(#kind) != "None") calls.back().drawsEntity = true; \
    }
// Takes the name from the newest entry. That also works for a second example, since the first one
// carries the same command name.
#define JWW_HOST_EXAMPLE(call, says) \
    if (inCommand) calls.push_back({calls.back().command, false, false, 0, [](TJGdata& jg) { call; }});
#include "jww/HostRecords.def"
    return calls;
}

// Texts that the code page must carry, which no sample holds.
const WriterCall kTextsBeyondTheSamples[] = {
    {"S_Font", false, false, 0, [](TJGdata& jg) { jg.S_Font(u"<ＭＳ 明朝>"); }},
    {"S_Text", false, false, 0, [](TJGdata& jg) { jg.S_Text(3, 0, 0, 1, 0, u"漢字 \"quoted\""); }},
    {"S_Comment", false, false, 0, [](TJGdata& jg) { jg.S_Comment(u"漢字"); }},
};

// Every command the library writes is one the host can carry out, in both
// encodings: the samples and examples of every command in the table, each on
// a fresh object, named by a comment line before its lines.
TEST_F(SubHost, CheckAcceptsEveryWriterOfTheLibrary)
{
    // Puts the lines of all writers into a single answer and checks it in one run for each
    // encoding, instead of starting the program once per command.
    std::vector<WriterCall> calls = WriterCallsOfTheTable();
    calls.insert(calls.end(), std::begin(kTextsBeyondTheSamples), std::end(kTextsBeyondTheSamples));
    for (const char* encoding : {"utf8", "cp932"}) {
        SCOPED_TRACE(encoding);
        ASSERT_EQ(Run({"prepare", dir_.string(), "--encoding", encoding, "--wid", "2"}).exitCode, 0);
        const fs::path host = dir_ / "JWC_TEMP.TXT";
        std::vector<std::u16string> lines;
        for (const WriterCall& c : calls) {
            TJGdata jg;
            // Each writer starts from the state of the prepared host file, so that what one
            // command changes in its object cannot influence the next.
            ASSERT_TRUE(jg.OpenTempFile(host.u16string()));
            jg.S_Init();
            c.call(jg);
            // A negative count is taken as no lines; cast as it is, -1 would become a huge number
            // and the copy below would run past the list.
            const auto written = static_cast<std::size_t>(std::max(jg.t_MemN, 0));
            if (c.sample) {
                // Only samples have to write something. An example may show a case in which the
                // command writes nothing.
                EXPECT_GT(written, 0u) << "the sample of " << c.command << " writes nothing";
                EXPECT_GT(c.lines, 0u) << c.command
                                       << " has no JWW_HOST_LINE rows: check and render do not know its lines";
            }
            // A comment line with the command's name goes before its lines, so that the name
            // stands right above any line that check reports. The names are ASCII, so each char
            // can be widened on its own.
            lines.push_back(u"h#" + std::u16string(c.command.begin(), c.command.end()));
            // Only the counted lines are taken, as the list may be longer than its count.
            lines.insert(lines.end(), jg.t_Mem.begin(), jg.t_Mem.begin() + static_cast<std::ptrdiff_t>(written));
        }
        // A further object carries the collected lines to the file. It is opened from the same
        // host file so that it saves in the encoding the host asked for.
        TJGdata answer;
        ASSERT_TRUE(answer.OpenTempFile(host.u16string()));
        answer.t_Mem = lines;
        // List and count belong together: the count tells how many elements of the list hold
        // lines.
        answer.t_MemN = static_cast<std::int32_t>(lines.size());
        const fs::path file = dir_ / "answer.txt";
        ASSERT_TRUE(answer.SaveTempFile(file.u16string()));
        const Outcome o = Run({"check", file.string(), "--host", host.string()});
        EXPECT_EQ(o.exitCode, 0) << o.out << ReadAll(file);
    }
}

// A command whose lines draw an entity draws it in render: a line that the
// drawing of an answer does not know would be dropped without a word.
TEST_F(SubHost, RenderDrawsTheSampleOfEveryCommandThatDrawsAnEntity)
{
    ASSERT_EQ(Run({"prepare", dir_.string()}).exitCode, 0);
    const fs::path host = dir_ / "JWC_TEMP.TXT";
    std::size_t rendered = 0;
    for (const WriterCall& c : WriterCallsOfTheTable()) {
        // Examples are left out, as they may be edge cases that draw nothing, and so are commands
        // that only set a state.
        if (!c.sample || !c.drawsEntity) continue;
        SCOPED_TRACE(std::string(c.command));
        TJGdata jg;
        ASSERT_TRUE(jg.OpenTempFile(host.u16string()));
        jg.S_Init();
        c.call(jg);
        const fs::path file = dir_ / "answer.txt";
        ASSERT_TRUE(jg.SaveTempFile(file.u16string()));
        const Outcome o = Run({"render", file.string(), "-o", (dir_ / "out.svg").string()});
        EXPECT_EQ(o.exitCode, 0) << o.err;
        // The first digit must not be 0, so "drew 0 entities" fails while 1, 10 or 31 pass. A line
        // that render does not know would otherwise end in success without a word.
        EXPECT_TRUE(std::regex_search(o.out, std::regex("^drew [1-9][0-9]* entit"))) << o.out << ReadAll(file);
        ++rendered;
    }
    // If the table gave no command that draws, the loop would skip everything and the test would
    // pass without a single check.
    EXPECT_GT(rendered, 0u) << "no command of the table draws an entity";
}

TEST_F(SubHost, CheckAcceptsTheTreeTheDialogWrites)
{
    // CP932 is chosen here, while the other test of the tree works in UTF-8; the answer must come
    // out in the encoding of the host file that was opened.
    ASSERT_EQ(Run({"prepare", dir_.string(), "--encoding", "cp932"}).exitCode, 0);
    const fs::path host = dir_ / "JWC_TEMP.TXT";
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(host.u16string()));
    jg.S_Init();
    TreeParams params;
    params.levels = 6;
    DrawTreeLine(jg, params);
    const fs::path answer = dir_ / "answer.txt";
    ASSERT_TRUE(jg.SaveTempFile(answer.u16string()));
    const Outcome o = Run({"check", answer.string(), "--host", host.string()});
    EXPECT_EQ(o.exitCode, 0) << o.out;
}

TEST_F(SubHost, PrepareStartsFromAHostFileAndChangesOnlyWhatIsNamed)
{
    // A host file of its own: CP932, layer group 3, two lines and a text.
    WriteAll(dir_ / "mine.txt", AnsiAnswer({"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "lg3", "ly4", "lc5", "lt2",
                                            "hp1 1 2", "hp2 3 4", "0 0 10 0", "10 0 10 10"}));
    // Unlike the starting file this one is UTF-8 with its mark and holds a Japanese text. The two
    // have to be joined in one file in the encoding of the first.
    WriteAll(dir_ / "more.txt", ToolAnswer({"lc7", "ci 5 5 1", "ch 0 0 1 0 \"名前"}));
    const fs::path out = dir_ / "out";
    fs::create_directory(out);
    const Outcome p = Run({"prepare", out.string(), "--from", (dir_ / "mine.txt").string(), "--entities",
                           (dir_ / "more.txt").string(), "--col", "9", "--p2", "30,40", "--scale", "2=50",
                           "--text-kind", "4", "--text-size", "4=6,7,0.5,8", "--layname", "壁"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const fs::path file = out / "JWC_TEMP.TXT";
    EXPECT_NE(ReadAll(file).substr(0, 3), "\xEF\xBB\xBF") << "the encoding of the starting file";

    const QJsonObject j = ShowJson(file);
    const QJsonObject cur = j["current"].toObject();
    // The values marked as kept come from mine.txt, the others from the command line. An option
    // that is not given must not put a default over the value in the file.
    EXPECT_EQ(cur["CurLGrp"].toInt(), 3) << "kept";
    EXPECT_EQ(cur["CurLay"].toInt(), 4) << "kept";
    EXPECT_EQ(cur["CurCol"].toInt(), 9) << "changed";
    EXPECT_EQ(cur["CurLtp"].toInt(), 2) << "kept";
    EXPECT_EQ(cur["CurMjs"].toInt(), 4);
    const QJsonArray points = j["indicatedPoints"].toArray();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].toObject()["x"].toDouble(), 1.0);
    EXPECT_EQ(points[1].toObject()["x"].toDouble(), 30.0);
    const QJsonObject settings = j["settings"].toObject();
    const QJsonArray scales = settings["LGrpScale"].toArray();
    // The hs record holds the scales of groups 0 to 15 as 1 to 16, so group 1 has 2 and group 3
    // has 4. Only group 2, which had 3, is now 50; its two neighbours show that no value moved.
    EXPECT_EQ(scales[1].toDouble(), 2.0);
    EXPECT_EQ(scales[2].toDouble(), 50.0);
    EXPECT_EQ(scales[3].toDouble(), 4.0);
    // Text kinds count from 1 and the array from 0, so kind 4 is element 3.
    const QJsonObject kind4 = settings["Mojisyu"].toArray()[3].toObject();
    EXPECT_EQ(kind4["MjsW"].toDouble(), 6.0);
    EXPECT_EQ(kind4["MjsH"].toDouble(), 7.0);
    EXPECT_EQ(kind4["MjsD"].toDouble(), 0.5);
    EXPECT_EQ(kind4["MjsC"].toInt(), 8);
    const QJsonArray layers = j["layers"].toArray();
    ASSERT_EQ(layers.size(), 1);
    // The name was given without a layer and goes to the current one, which is group 3, layer 4
    // from the starting file.
    EXPECT_EQ(layers[0].toObject()["group"].toInt(), 3);
    EXPECT_EQ(layers[0].toObject()["layer"].toInt(), 4);
    EXPECT_EQ(layers[0].toObject()["name"].toString(), QString::fromUtf8("壁"));
    const QJsonObject entities = j["entities"].toObject();
    // Two lines from the starting file and a circle and a text from the other: the new entities
    // are added, not put in place of the old.
    EXPECT_EQ(entities["total"].toInt(), 4);
    EXPECT_EQ(entities["line"].toInt(), 2);
    EXPECT_EQ(entities["circle"].toInt(), 1);
    EXPECT_EQ(entities["text"].toInt(), 1);
}

// A host file whose records are separated by tabs, as the reader allows:
// the records are found by their keyword and their values by position, so
// --scale 0=20 changes group 0 alone and --p1 replaces the one hp1 line.
TEST_F(SubHost, PrepareFromAFileSeparatedByTabs)
{
    // Builds one hs record with the values 1 to 16, a tab before each. Group g has the scale g +
    // 1, so a value that moves to another group is noticed.
    std::string scales = "hs";
    for (int k = 1; k <= 16; ++k) {
        scales += '\t';
        scales += std::to_string(k);
    }
    WriteAll(dir_ / "tabs.txt", AnsiAnswer({scales, "lg3", "hp1\t1\t2", "hp2\t3\t4", "0\t0\t10\t0"}));
    const fs::path out = dir_ / "out";
    fs::create_directory(out);
    const Outcome p =
        Run({"prepare", out.string(), "--from", (dir_ / "tabs.txt").string(), "--scale", "0=20", "--p1", "5,6"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const fs::path file = out / "JWC_TEMP.TXT";
    const std::string bytes = ReadAll(file);
    // The changed records take the place of the old ones. A second hs or hp1 line added behind
    // would still read back correctly, since later values win, so it has to be counted in the
    // bytes.
    EXPECT_EQ(Count(bytes, "hs"), 1u) << bytes;
    EXPECT_EQ(Count(bytes, "hp1"), 1u) << bytes;

    const QJsonObject j = ShowJson(file);
    const QJsonArray scaleValues = j["settings"].toObject()["LGrpScale"].toArray();
    ASSERT_EQ(scaleValues.size(), 16);
    // Group 0 was changed to 20, and each of the other fifteen must still have its g + 1.
    for (int g = 0; g < 16; ++g) EXPECT_EQ(scaleValues[g].toDouble(), g == 0 ? 20.0 : g + 1.0) << "group " << g;
    const QJsonArray points = j["indicatedPoints"].toArray();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].toObject()["x"].toDouble(), 5.0);
    EXPECT_EQ(points[0].toObject()["y"].toDouble(), 6.0);
    EXPECT_EQ(points[1].toObject()["x"].toDouble(), 3.0);
    EXPECT_EQ(j["current"].toObject()["CurLGrp"].toInt(), 3);
    EXPECT_EQ(j["entities"].toObject()["line"].toInt(), 1);
}

TEST_F(SubHost, PrepareTakesTheFreeTextSizeAndRefusesBadSizes)
{
    ASSERT_EQ(Run({"prepare", dir_.string(), "--text-kind", "0", "--free-text", "1.5,2.5,0.25,6"}).exitCode, 0);
    const QJsonObject cur = ShowJson(dir_ / "JWC_TEMP.TXT")["current"].toObject();
    EXPECT_EQ(cur["CurMjs"].toInt(), 0);
    EXPECT_EQ(cur["CurMjsW"].toDouble(), 1.5);
    EXPECT_EQ(cur["CurMjsH"].toDouble(), 2.5);
    EXPECT_EQ(cur["CurMjsD"].toDouble(), 0.25);
    EXPECT_EQ(cur["CurMjsC"].toInt(), 6);
    // Each pair breaks one rule of its option: a text kind beyond 10, a size list with too few or
    // too many values, a colour that is not whole, a layer group beyond 15. All of them are usage
    // errors with code 2, while the missing file further down is a failure with code 1.
    const std::vector<std::vector<std::string>> bad = {
        {"--text-kind", "11"}, {"--text-size", "0=1,1"}, {"--text-size", "3=1"},       {"--text-size", "3=1,2,3,4,5"},
        {"--text-size", "3"},  {"--free-text", "1,2,3"}, {"--free-text", "1,2,3,4.5"}, {"--scale", "16=2"},
        {"--scale", "0"},      {"--scale", "nan"},
    };
    for (const auto& option : bad) {
        SCOPED_TRACE(option[0] + " " + option[1]);
        std::vector<std::string> args = {"prepare", dir_.string()};
        args.insert(args.end(), option.begin(), option.end());
        EXPECT_EQ(Run(args).exitCode, 2);
    }
    const Outcome missing = Run({"prepare", dir_.string(), "--from", (dir_ / "absent.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST_F(SubHost, ShowListsEveryEntityAsAJsonLine)
{
    WriteAll(dir_ / "more.txt", ToolAnswer({"lg2", "ly3", "lc4", "0 0 10 5", "ci 5 5 1", "cn0 2 3 0 6",
                                            "ch 1 2 1 0 \"名 \"x\"", "msg", "0 0 4 0", "cs 2 1 1 0 \"4"}));
    ASSERT_EQ(Run({"prepare", dir_.string(), "--entities", (dir_ / "more.txt").string()}).exitCode, 0);
    const Outcome o = Run({"show", (dir_ / "JWC_TEMP.TXT").string(), "--entities"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::vector<QJsonObject> lines;
    std::istringstream in(o.out);
    // Each line is a JSON document of its own, so the output as a whole would not parse; it is
    // split first and then read line by line.
    for (std::string line; std::getline(in, line);) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        lines.push_back(doc.object());
    }
    // Ten input lines give four entities. The first four settings draw nothing, and msg with its
    // line and its cs text together make one dimension.
    ASSERT_EQ(lines.size(), 4u) << o.out;
    EXPECT_EQ(lines[0]["kind"].toString(), "line");
    EXPECT_EQ(lines[0]["att"].toObject()["LGrp"].toInt(), 2);
    EXPECT_EQ(lines[0]["att"].toObject()["Lay"].toInt(), 3);
    EXPECT_EQ(lines[0]["att"].toObject()["Col"].toInt(), 4);
    EXPECT_EQ(lines[0]["y2"].toDouble(), 5.0);
    EXPECT_EQ(lines[1]["kind"].toString(), "circle");
    EXPECT_EQ(lines[1]["cr"].toDouble(), 1.0);
    EXPECT_EQ(lines[2]["kind"].toString(), "text");
    EXPECT_EQ(lines[2]["st"].toString(), QString::fromUtf8("名 \"x\"")) << "all after the first quote";
    // The height is the second value of cn0, so 3 and not 2.
    EXPECT_EQ(lines[2]["mh"].toDouble(), 3.0);
    EXPECT_EQ(lines[3]["kind"].toString(), "dimension");
    EXPECT_EQ(lines[3]["lin"].toObject()["x2"].toDouble(), 4.0);
    EXPECT_EQ(lines[3]["txt"].toObject()["st"].toString(), "4");
    // The index counts from 0 through all kinds together, in the order in which the entities are
    // printed.
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k]["index"].toInt(), static_cast<int>(k));
}

// The colours of the strokes and fills of an SVG, by element class.
std::multiset<std::string> StrokesOf(const std::string& svg, const std::string& cls)
{
    // A multiset keeps repeated colours, so a comparison checks the number of elements as well as
    // their colours.
    std::multiset<std::string> colours;
    // The class has to be the first attribute. [^>]* keeps the match inside one tag and takes as
    // much as it can, so a tag with both a stroke and a fill colour gives one entry, the later of
    // the two. A value such as "none" is not a colour and does not match.
    const std::regex element("<[a-z]+ class=\"" + cls + "\"[^>]*(?:stroke|fill)=\"(#[0-9a-f]{6})\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        colours.insert((*it)[1]);
    return colours;
}

TEST_F(SubHost, RenderDrawsTheHostGreyUnderTheAnswer)
{
    WriteAll(dir_ / "passed.txt", ToolAnswer({"lc5", "0 0 100 0", "ci 50 0 10"}));
    ASSERT_EQ(
        Run({"prepare", dir_.string(), "--entities", (dir_ / "passed.txt").string(), "--p1", "0,0", "--p2", "100,50"})
            .exitCode,
        0);
    const fs::path host = dir_ / "JWC_TEMP.TXT";
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"lc3", "0 50 100 50"}));
    const fs::path svg = dir_ / "out.svg";
    const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "--host", host.string(), "-o", svg.string()});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("drew 1 entity (line 1) over the host's 2 entities (line 1, circle 1)"), std::string::npos)
        << o.out;
    // The picture is 1024 wide, less 24 on each side: 976 pixels for 100 units. The lines end at x
    // = 24 + 976 = 1000, and 50 units of height are 488 pixels, which is the distance from 24.2 to
    // 512.2.
    const std::string pic = ReadAll(svg);
    // The host's line loses its own colour 5 and becomes grey, while the answer keeps its colour
    // 3. With just these two entries, nothing is drawn twice.
    EXPECT_EQ(StrokesOf(pic, "line"), (std::multiset<std::string>{"#b4b4b4", HostHex(3)})) << pic;
    EXPECT_EQ(StrokesOf(pic, "circle"), (std::multiset<std::string>{"#b4b4b4"}));
    // The indicated points: two crosses with their numbers; a scale bar
    // with its length.
    EXPECT_EQ(Count(pic, "<text class=\"overlay\""), 3u) << pic;
    EXPECT_NE(pic.find(">1</text>"), std::string::npos);
    EXPECT_NE(pic.find(">2</text>"), std::string::npos);
    EXPECT_NE(pic.find(">20</text>"), std::string::npos) << "a fifth of 1024 pixels over 110 units: 20";

    // One extent for host and answer (x 0 to 100, y -10 to 50, 9.76 pixels
    // a unit): the answer lies along the top, the host's line 50 units below.
    for (const std::string& line : {"y1=\"24.2\" x2=\"1000\" y2=\"24.2\"[^>]*stroke=\"" + HostHex(3),
                                    std::string("y1=\"512.2\" x2=\"1000\" y2=\"512.2\"[^>]*stroke=\"#b4b4b4")})
        EXPECT_TRUE(std::regex_search(pic, std::regex("<line class=\"line\" x1=\"24\" " + line))) << line << "\n"
                                                                                                  << pic;
    // The host's file is missing here and the command line is correct, hence 1.
    EXPECT_EQ(
        Run({"render", (dir_ / "cmd.txt").string(), "--host", (dir_ / "absent").string(), "-o", svg.string()}).exitCode,
        1);
}

// The coordinates of the first <line> of a colour: x1, y1, x2, y2.
std::string LineOf(const std::string& svg, const std::string& colour)
{
    // Gives the four coordinate attributes as one piece of text, so two lines can be compared as a
    // whole. It is empty when no line has the colour, which the callers use to show that a line is
    // absent.
    std::smatch m;
    const std::regex line(
        "<line class=\"line\" (x1=\"[^\"]*\" y1=\"[^\"]*\" x2=\"[^\"]*\" y2=\"[^\"]*\")[^>]*stroke=\"" + colour + "\"");
    return std::regex_search(svg, m, line) ? m[1].str() : std::string();
}

TEST_F(SubHost, BeforeAndAfterPicturesLineUp)
{
    WriteAll(dir_ / "passed.txt", ToolAnswer({"lc5", "0 0 100 0"}));
    ASSERT_EQ(Run({"prepare", dir_.string(), "--entities", (dir_ / "passed.txt").string()}).exitCode, 0);
    const std::string host = (dir_ / "JWC_TEMP.TXT").string();
    // The answer reaches beyond the host's entities.
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"lc3", "0 50 300 50"}));
    const std::string answer = (dir_ / "cmd.txt").string();
    // --before draws the host's entities alone but has to lay out the picture for host and answer
    // together. The answer reaches to x = 300 and the host's line only to 100; fitted to its own
    // extent, the line would be three times as long as in the other picture.
    const Outcome before = Run({"render", answer, "--host", host, "--before", "-o", (dir_ / "before.svg").string()});
    const Outcome after = Run({"render", answer, "--host", host, "-o", (dir_ / "after.svg").string()});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(before.out.find("drew the host's 1 entity (line 1)"), std::string::npos) << before.out;
    EXPECT_NE(before.out.find("(1024x"), std::string::npos);
    // Compares the rest of both reports from the size on, so the height must agree too.
    EXPECT_EQ(before.out.substr(before.out.find("(1024x")), after.out.substr(after.out.find("(1024x")))
        << "pictures of one size";
    const std::string b = ReadAll(dir_ / "before.svg"), a = ReadAll(dir_ / "after.svg");
    const std::string own = LineOf(b, HostHex(5)), grey = LineOf(a, "#b4b4b4");
    EXPECT_FALSE(own.empty()) << "before: the host's line in its own colour\n" << b;
    // Equal as text, so the line has not moved by even a fraction of a pixel. The check before it
    // rules out that both are simply empty.
    EXPECT_EQ(own, grey) << "the same place before and after";
    EXPECT_TRUE(LineOf(b, HostHex(3)).empty()) << "before: no answer";
    EXPECT_FALSE(LineOf(a, HostHex(3)).empty());
    EXPECT_EQ(Run({"render", answer, "--before", "-o", (dir_ / "x.svg").string()}).exitCode, 2) << "needs --host";
}

TEST_F(SubHost, RenderSizesTextsByTheHostAndColoursThemByTheirKind)
{
    // Text kind 3 is 4 high on paper in colour 3; layer group 1 at 1:10.
    ASSERT_EQ(
        Run({"prepare", dir_.string(), "--text-size", "3=4,4,0,3", "--scale", "1=10", "--p1", "0,0", "--p2", "976,0"})
            .exitCode,
        0);
    // The text must ignore lc5 and take colour 3 of its kind. Its height is 4 on paper, and at
    // 1:10 in layer group 1 that is 40 units. The line of 976 units sets the scale of the picture
    // to one pixel a unit, so the font size can be read directly as 40.
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"lg1", "lc5", "cn3", "ch 0 0 1 0 \"A", "0 0 976 0"}));
    const fs::path svg = dir_ / "out.svg";
    ASSERT_EQ(
        Run({"render", (dir_ / "cmd.txt").string(), "--host", (dir_ / "JWC_TEMP.TXT").string(), "-o", svg.string()})
            .exitCode,
        0);
    const std::string pic = ReadAll(svg);
    // 976 usable pixels over 976 units: a 40-unit text is 40 pixels.
    EXPECT_TRUE(
        std::regex_search(pic, std::regex("<text class=\"text\"[^>]*font-size=\"40\"[^>]*fill=\"" + HostHex(3) + "\"")))
        << pic;
}

// Faults of the answer's reading that once passed: each row an answer and
// what it must draw.
TEST_F(SubHost, RenderReadsTheHostsRulesForCurvesDimensionsAndTexts)
{
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::vector<std::string> answer;
        const char* drew;
        std::vector<std::string> patterns;
    };
    // The number of drawn entities shows which lines were refused. In the row with separators the
    // first circle has 4 values and the segment 5, so only the last two circles count. In the row
    // with more values than written, a circle with 8 values is still an arc and a point with 6 a
    // mark, but a circle with 4 and a solid with 5 draw nothing.
    const Case cases[] = {
        {"'#' ends a curve",
         {"pl", "0 0 10 0", "10 0 10 10", "#", "10 10 0 10"},
         "drew 3 entities (line 3)",
         {"<polyline class=\"curve\"", "<line class=\"line\""}},
        {"a dimension at the end of the file", {"msg", "0 0 10 0"}, "drew 1 entity (line 1)", {"<line class=\"line\""}},
        {"a text takes its kind's colour",
         {"lc5", "cn3", "ch 0 0 1 0 \"A"},
         "(text 1)",
         {"<text class=\"text\"[^>]*fill=\"" + HostHex(2) + "\""}},
        {"a separator after the last value opens one more, and control characters are dropped",
         {"ci 0 0 5 ", "0 0 10 0\t", "ci 0 0 5", "ci\x01 1 1 2"},
         "drew 2 entities (circle 2)",
         {"class=\"circle\""}},
        {"a colour beyond any whole number",
         {"cn0 1 1 0 1e99", "ch 0 0 1 0 \"A"},
         "(text 1)",
         {"<text class=\"text\""}},
        {"more values than written where the host's record takes them",
         {"ci 0 0 5 0 1 1 0 9", "ci 0 0 5 9", "pt 1 1 1 0 3 9", "sl 0 0 1 0 9"},
         "drew 2 entities (arc 1, mark 1)",
         {"class=\"arc\""}},
        // The lines are split as check splits them.
        {"nothing after a NUL",
         {"ci 0 0 5", "0 0 10 0"s + '\0' + "ci 1 1 1", "ci 2 2 2"},
         "drew 2 entities (line 1, circle 1)",
         {"class=\"circle\"", "<line class=\"line\""}},
        {"a U+FEFF is part of the keyword, also at the start of a line",
         {"ci 0 0 5",
          "\xEF\xBB\xBF"
          "ci 1 1 1"},
         "drew 1 entity (circle 1)",
         {"class=\"circle\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg;
        ASSERT_NO_FATAL_FAILURE(ExpectRendered(c.answer, c.drew, c.patterns, svg));
    }
}

TEST_F(SubHost, RenderWritesNothingOnStderr)
{
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"ch 0 0 1 0 \"text", "0 0 10 10"}));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Kept as a copy, because the pointer from getenv may no longer be good once the environment
    // has been changed.
    const std::string saved = runtime ? runtime : "";
    // Qt programs can warn on stderr when this variable is missing. The PNG is painted without it
    // on purpose, and stderr must still stay empty.
    unsetenv("XDG_RUNTIME_DIR");
    const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "out.png").string()});
    // Put back only if it was set before, so that a variable that did not exist does not come back
    // as an empty one.
    if (runtime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.err, "");
}

TEST_F(SubHost, RunStartsAWindowsProgramThroughWine)
{
    // A stand-in for wine that runs the "Windows program" as a script.
    const fs::path wine = MakeTool("fake-wine", "exec sh \"$1\"\n");
    const fs::path tool = MakeTool("tool.exe", "printf '\\357\\273\\2770 0 10 10\\r\\n' > JWC_TEMP.TXT\n");
    // Set in this process, and it reaches subhost because Run passes the current environment on.
    // It has to be set before the call.
    setenv("WINE", wine.c_str(), 1);
    const Outcome o = Run({"run", tool.string(), "-o", (dir_ / "out.svg").string()});
    // Taken away at once: the second half of this test needs a run without it, and later tests in
    // this process would inherit it.
    unsetenv("WINE");
    EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("drew 1 entity"), std::string::npos) << o.out;

    // No wine at all: said so.
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    // PATH now leads only to the test's folder, where the script is called fake-wine, so a search
    // for wine finds nothing. subhost itself still starts, because it is started by its path.
    setenv("PATH", dir_.c_str(), 1);
    const Outcome none = Run({"run", tool.string(), "-o", (dir_ / "out.svg").string()});
    // Put back right after the run and before the checks, as the scripts of later tests need the
    // usual commands.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("wine was not found"), std::string::npos) << none.err;
}

TEST_F(SubHost, RunNamesAMissingWine)
{
    // The tool is there; the wine named by $WINE is not.
    const fs::path tool = MakeTool("tool.exe", "printf '\\357\\273\\2770 0 10 10\\r\\n' > JWC_TEMP.TXT\n");
    const fs::path missing = dir_ / "no-such-wine";
    setenv("WINE", missing.c_str(), 1);
    const Outcome o = Run({"run", tool.string(), "-o", (dir_ / "out.svg").string()});
    unsetenv("WINE");
    EXPECT_EQ(o.exitCode, 1);
    // The message must name the missing wine and where that name came from, not the tool, which
    // does exist.
    EXPECT_NE(o.err.find("wine '" + missing.string() + "' (from $WINE) cannot be started"), std::string::npos) << o.err;
}

TEST_F(SubHost, DoubleDashEndsTheOptions)
{
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"0 0 10 10"}));
    const std::string file = (dir_ / "cmd.txt").string();
    EXPECT_EQ(Run({"show", "--", file}).exitCode, 0);
    EXPECT_EQ(Run({"check", "--", file}).exitCode, 0);
    // Options before the "--" still count; only what follows it is taken as file names.
    EXPECT_EQ(Run({"render", "-o", (dir_ / "out.svg").string(), "--", file}).exitCode, 0);
    // After "--" an option's name is a file name.
    const Outcome o = Run({"show", "--", file, "--entities"});
    // show takes one file, so the second name is a usage error. The message quotes '--entities' as
    // a file too many, which shows that it was not read as an option.
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("not '--entities' too"), std::string::npos) << o.err;
}

TEST_F(SubHost, EntitiesFileWithoutMarkIsUtf8WhenItIsValidUtf8)
{
    // A file of the tool writer's: valid UTF-8 is UTF-8 with or without its
    // mark; anything else is the ANSI code page (CP932).
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;  // UTF-8
    };
    // The first row also ends its line in LF alone. In the CP932 row the byte 0x93 cannot start a
    // character in UTF-8, so the file is not valid UTF-8 and is read in the code page, where the
    // four bytes are two characters.
    const Case cases[] = {
        {"UTF-8 without mark", "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", "日本語"},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n",
         "日本語"},
        {"CP932", "ch 0 0 1 0 \"\x93\xFA\x96\x7B\r\n", "日本"},
        {"ASCII", "ch 0 0 1 0 \"plain\r\n", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir_ / "mine.txt", c.bytes);
        ASSERT_EQ(Run({"prepare", dir_.string(), "--entities", (dir_ / "mine.txt").string()}).exitCode, 0);
        const Outcome o = Run({"show", (dir_ / "JWC_TEMP.TXT").string(), "--entities"});
        ASSERT_EQ(o.exitCode, 0) << o.err;
        // The file holds a single text, so the output is one JSON line and can be parsed as a
        // whole.
        const QJsonObject text = QJsonDocument::fromJson(QByteArray::fromStdString(o.out)).object();
        EXPECT_EQ(text["st"].toString(), QString::fromUtf8(c.text)) << o.out;
    }
}

TEST_F(SubHost, SvgKeepsOnlyWhatXmlAllows)
{
    // UTF-16 with its mark: the texts can hold any code unit.
    std::u16string text = u"a";
    // U+FFFE and U+FFFF are not allowed in an XML document, not even as escapes, so they have to
    // be left out; a reader would otherwise reject the whole SVG. They are added as code units to
    // keep them from being mistaken for letters in the literal.
    text += char16_t{0xFFFE};
    text += u"b";
    text += char16_t{0xFFFF};
    text += u"c&<\U0001F600";
    const std::u16string lines = u"\uFEFF0 0 100 0\r\nch 10 10 1 0 \"" + text + u"\r\n";
    std::string bytes;
    // Writes the low byte of each unit first, which is UTF-16 LE: the mark U+FEFF becomes FF FE
    // and "a" becomes 61 00.
    for (const char16_t u : lines) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    WriteAll(dir_ / "cmd.txt", bytes);
    const Outcome o = Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "out.svg").string()});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string svg = ReadAll(dir_ / "out.svg");
    // a, b and c stand together because the two units between them are gone, while & and < are
    // escaped. The last character takes two units in UTF-16 and must arrive as one character of
    // four bytes.
    EXPECT_NE(svg.find(">abc&amp;&lt;\xF0\x9F\x98\x80</text>"), std::string::npos) << svg;
}

TEST_F(SubHost, TextsAreDrawnWithTheirWidthAndSpacing)
{
    // Two full-width characters 10 wide and 10 high, 10 apart: cells 0..10
    // and 20..30 of a drawing 100 wide. The font's own widths would put the
    // second character into the gap.
    WriteAll(dir_ / "cmd.txt", ToolAnswer({"lc1", "0 0 100 0", "0 50 100 50", "cn0 10 10 10 3",
                                           "ch 0 20 1 0 \"\xE6\x97\xA5\xE6\x97\xA5"}));
    const fs::path png = dir_ / "out.png";
    ASSERT_EQ(Run({"render", (dir_ / "cmd.txt").string(), "-o", png.string(), "--size", "1024"}).exitCode, 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
    // 1024 pixels less two margins of 24 leave 976 for 100 units, so 9.76 pixels a unit.
    const double scale = (1024.0 - 48.0) / 100.0;  // pixels per drawing unit
    const auto column = [&](double x) { return static_cast<int>(24.0 + x * scale); };
    // Turns y over, since rows count from the top: y = 50 is row 24, and y = 32 is 24 + 18 * 9.76,
    // row 199.
    const auto row = [&](double y) { return static_cast<int>(24.0 + (50.0 - y) * scale); };
    // Marks each pixel column that holds anything but white. Only the rows from y = 32 to y = 18
    // are looked at: they enclose the text between 20 and 30 and leave out the two lines at y = 0
    // and y = 50.
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int y = row(32); y <= row(18); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ink[static_cast<std::size_t>(x)] = true;
    const auto inked = [&](double from, double to) {
        for (int x = column(from); x <= column(to); ++x)
            if (ink[static_cast<std::size_t>(x)]) return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 10)) << "the first cell";
    // The gap goes from 10 to 20. The range stays 1.5 units away from both cells, so that smoothed
    // edges of the letters do not count as ink in it.
    EXPECT_FALSE(inked(11.5, 18.5)) << "the spacing";
    EXPECT_TRUE(inked(25, 30)) << "the second cell";
    EXPECT_FALSE(inked(31.5, 100)) << "nothing past the last cell";

    // The SVG stretches the text to the same length.
    ASSERT_EQ(Run({"render", (dir_ / "cmd.txt").string(), "-o", (dir_ / "out.svg").string()}).exitCode, 0);
    std::smatch m;
    const std::string svg = ReadAll(dir_ / "out.svg");
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("textLength=\"([0-9.]+)\" lengthAdjust=\"spacingAndGlyphs\"")))
        << svg;
    // Two cells of 10 and the spacing of 10 between them are 30 units, 292.8 pixels. No spacing is
    // added after the last character.
    EXPECT_NEAR(std::stod(m[1].str()), 30.0 * scale, 0.01);
}

TEST_F(SubHost, SampleHostFileIsReadWithoutLoss)
{
    // examples/SampleHost.txt, the guide's host file: every record is taken,
    // every text arrives whole.
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(fs::path(SAMPLE_HOST_FILE).u16string()));
    EXPECT_TRUE(jg.MojiCode);
    // Hides the function Count inside this test. Each row holds a kind's name for the message, the
    // number that was read and the number in the sample file.
    struct Count {
        const char* kind;
        std::int32_t got, want;
    };
    // The kinds add up to the total: 10 + 1 + 1 + 2 + 1 + 1 + 2 + 1 + 1 = 20. When the sample file
    // gains or loses an entity, both the total and the row of its kind have to follow.
    const Count counts[] = {{"all", jg.EntN, 20},       {"line", jg.EntLineN, 10},    {"circle", jg.EntCircN, 1},
                            {"arc", jg.EntArcN, 1},     {"text", jg.EntTextN, 2},     {"point", jg.EntPntN, 1},
                            {"mark", jg.EntMarkN, 1},   {"dimension", jg.EntDimN, 2}, {"block", jg.EntBlkN, 1},
                            {"solid2", jg.EntSld2N, 0}, {"solid3", jg.EntSld3N, 0},   {"solid4", jg.EntSld4N, 1},
                            {"solidC", jg.EntSldCN, 0}, {"solidE", jg.EntSldEN, 0},   {"solidO", jg.EntSldON, 0},
                            {"solidG", jg.EntSldGN, 0}};
    for (const Count& c : counts) EXPECT_EQ(c.got, c.want) << c.kind;
    EXPECT_EQ(jg.ZumenFile, u"C:\\図面\\sample-plan.jww");
    EXPECT_EQ(jg.CurFont, u"ＭＳ ゴシック");
    EXPECT_EQ(jg.LGrpName[0], u"1階平面図");
    EXPECT_EQ(jg.LayName[1], u"壁");
    EXPECT_EQ(jg.LayName[16], u"家具");
    EXPECT_EQ(jg.EntText[0].st, u"居間 LDK");
    EXPECT_EQ(jg.EntText[1].st, u"北");
    EXPECT_EQ(jg.EntDim[0].txt.st, u"4000");
    EXPECT_EQ(jg.EntBlk[0].nam, u"テーブル");

    // Written back whole, it reads back as the same entities but the block
    // (no command writes blocks), and the host can carry out every line.
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    const fs::path answer = dir_ / "answer.txt";
    ASSERT_TRUE(jg.SaveTempFile(answer.u16string()));
    TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(answer.u16string()));
    // 20 entities were read and 19 come back, since the one block is not written.
    EXPECT_EQ(back.EntN, jg.EntN - 1);
    EXPECT_EQ(back.EntLineN, jg.EntLineN);
    EXPECT_EQ(back.EntDimN, jg.EntDimN);
    EXPECT_EQ(back.EntTextN, jg.EntTextN);
    EXPECT_EQ(back.EntText[0].st, jg.EntText[0].st);
    // The sample file itself serves as the host, so the answer is also checked against the
    // encoding that this file asks for.
    const Outcome o = Run({"check", answer.string(), "--host", SAMPLE_HOST_FILE});
    EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
}

TEST_F(SubHost, PreparedPointsReplaceTheHostsWithTheirSuffix)
{
    // A point the host marked as indicated on a line (hp2ln), and one given
    // twice: the reader keeps the last, so the last is the one replaced.
    WriteAll(dir_ / "host.txt", ToolAnswer({"hp1 1 1", "hp2ln 2 2", "hp1 3 3"}));
    // If the first hp1 line were the one replaced, the later "hp1 3 3" would win when the file is
    // read and point 1 would be at 3 instead of 10.
    ASSERT_EQ(Run({"prepare", dir_.string(), "--from", (dir_ / "host.txt").string(), "--p1", "10,10", "--p2", "20,20"})
                  .exitCode,
              0);
    const QJsonArray points = ShowJson(dir_ / "JWC_TEMP.TXT")["indicatedPoints"].toArray();
    ASSERT_EQ(points.size(), 2) << QJsonDocument(points).toJson().toStdString();
    EXPECT_EQ(points[0].toObject()["x"].toDouble(), 10.0);
    EXPECT_EQ(points[0].toObject()["sta"].toInt(), 0);
    EXPECT_EQ(points[1].toObject()["x"].toDouble(), 20.0);
    // Only the coordinates are new: the suffix ln stays on the record and is read back as 2, while
    // the plain hp1 has 0.
    EXPECT_EQ(points[1].toObject()["sta"].toInt(), 2) << "indicated on a line, as before";
}

}  // namespace
