// The tool as the host uses it: the real executable, copied into a folder
// with the host's temp file and a settings file, started on an X server with
// no arguments, with or without a window manager that frames it; keys
// pressed in its dialog accept or cancel it. The output is compared line by
// line with a tree that the test computes itself (support/ExpectedTree.h),
// level by level, without the tool's own tree code. Also: the window's
// position under a framing window manager, a failed answer and the exit
// status, Tab, Space and the arrows on the length rule.
#include "util/MyFunc.h"

#include "support/ExpectedTree.h"
#include "support/NamedCases.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using test_support::PrintTo;

using test_support::kBom;
using test_support::ReadFile;
using test_support::SettingsFile;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kHostFile = kBom +
                              "hp1 12.5 -3\r\n"
                              "hp2 112.5 47\r\n"
                              "lg3 2\r\n"
                              "lyA 2\r\n"
                              "lc5\r\n"
                              "lt2\r\n"
                              "lw2\r\n";

// The settings file of these runs: 6 levels, half angle 30, ratio 0.7; the
// window at `left`, `top`.
std::string SettingsAt(int left, int top, const std::string& rule = "0")
{
    return SettingsFile().Position(left, top).Levels("6").LengthRule(rule).HalfAngle("30").Ratio("0.7").Bytes();
}

class HostRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(RAMUS_EXE, Dir.Path("ramus"));
        WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
        // The dialog opens with 6 levels, half angle 30, ratio 0.7.
        WriteFile(Dir.Path("ramus.dat"), SettingsAt(40, 30));
    }

    int PressInDialog(const std::string& key) { return Play(false, {key}); }

    // Play as a user without rights beyond his own (as nobody when the suite
    // runs as root, the folder then made his): the host's file of another
    // user, or one without read permission, really cannot be read.
    int PlayUnprivileged(const std::vector<std::string>& steps)
    {
        if (::geteuid() == 0) {
            for (const char* name : {"", "ramus", "ramus.dat"}) {
                if (::chown(Dir.Path(name).c_str(), test_support::kNobody, test_support::kNoGroup) != 0) return -3;
            }
        }
        // The unprivileged user may not reach the source tree (a checkout in
        // a private folder): the driver and the scripts it sources run from
        // a copy in the tool's folder, laid out as in the tree.
        const std::filesystem::path driver = CopyDriverInto(Dir.Path("harness"));
        if (driver.empty()) return -4;
        return test_support::RunUnprivileged([&] {
            // Qt's caches go into the folder, not into the home of the user
            // who started the suite.
            ::setenv("HOME", Dir.Root().c_str(), 1);
            // The leak checker's suppressions, from the copy too.
            const std::string lsan =
                "suppressions=" + (driver.parent_path() / "lsan.supp").string() + ":print_suppressions=0";
            ::setenv("LSAN_OPTIONS", lsan.c_str(), 1);
            return Play(false, steps, driver.string());
        });
    }

    // run_as_host.sh, the scripts it sources and the leak checker's
    // suppressions, copied under `root` at their
    // places in the tree; the copy's driver, or an empty path on failure.
    static std::filesystem::path CopyDriverInto(const std::filesystem::path& root)
    {
        namespace fs = std::filesystem;
        const fs::path driver = RAMUS_RUN_AS_HOST;
        const fs::path tree = driver.parent_path().parent_path().parent_path();
        std::error_code error;
        for (const fs::path& rel :
             {fs::path("tests/e2e/run_as_host.sh"), fs::path("scripts/lib/xvfb.sh"), fs::path("scripts/lib/window.sh"),
              fs::path("scripts/lib/cleanup.sh"), fs::path("tests/e2e/lsan.supp")}) {
            fs::create_directories((root / rel).parent_path(), error);
            fs::copy_file(tree / rel, root / rel, fs::copy_options::overwrite_existing, error);
            if (error) return {};
        }
        return root / "tests/e2e/run_as_host.sh";
    }

    // Runs the tool with the steps of run_as_host.sh, optionally under a
    // window manager that frames the window; its exit status. A run that the
    // harness itself could not carry out (a slow X server) is tried once more.
    int Play(bool wm, const std::vector<std::string>& steps, const std::string& driver = RAMUS_RUN_AS_HOST)
    {
        std::string cmd = "timeout 200 '" + driver + "'";
        if (wm) cmd += " --wm";
        if (!FileSizeLimitKiB.empty()) cmd += " --file-size-limit " + FileSizeLimitKiB;
        cmd += " --stderr '" + (Dir.Path("stderr.txt")).string() + "' '" + Dir.Root().string() + "'";
        for (const std::string& step : steps) cmd += " '" + step + "'";
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int raw = std::system(cmd.c_str());
            const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            if (status != kHarnessFailed) return status;
        }
        return kHarnessFailed;
    }

    // The limit on the size of the files the tool writes, in KiB (none when
    // empty).
    std::string FileSizeLimitKiB;

    // What the tool wrote to its error stream in the last run.
    std::string ErrorOutput() const { return ReadFile(Dir.Path("stderr.txt")).value_or("<none>"); }

    // The window's outer frame as the last run's "frame:" step saw it.
    struct Frame {
        int left = -1, top = -1, width = 0, height = 0;
    };
    Frame LastFrame() const
    {
        Frame f;
        std::istringstream in(ReadFile(Dir.Path("frame.txt")).value_or(""));
        in >> f.left >> f.top >> f.width >> f.height;
        return f;
    }
    std::string FrameStep() const { return "frame:" + (Dir.Path("frame.txt")).string(); }

    static constexpr int kHarnessFailed = 125;

    void ExpectTheTreeForTheHost();

    TempDir Dir;
};

// The host's file as above, followed by the lines of a large drawing: the
// dialog is on the screen before the file has been read, and a key pressed
// at once still works on the host's points and attributes.
std::string LargeHostFile()
{
    std::string text = kHostFile;
    for (int i = 0; i < 100000; ++i) {
        text += std::to_string(i % 997) + " " + std::to_string(i % 701) + ".5 " + std::to_string(i % 997 + 12) + " " +
                std::to_string(i % 701) + "\r\n";
    }
    return text;
}

TEST_F(HostRun, EnterWritesTheTreeForTheHost)
{
    ASSERT_EQ(PressInDialog("Return"), 0);
    ExpectTheTreeForTheHost();
}

TEST_F(HostRun, EnterAtOnceWithALargeDrawingWritesTheTree)
{
    WriteFile(Dir.Path("JWC_TEMP.TXT"), LargeHostFile());
    ASSERT_EQ(PressInDialog("Return"), 0);
    ExpectTheTreeForTheHost();
}

TEST_F(HostRun, EscapeAtOnceWithALargeDrawingLeavesItAlone)
{
    const std::string large = LargeHostFile();
    WriteFile(Dir.Path("JWC_TEMP.TXT"), large);
    ASSERT_EQ(PressInDialog("Escape"), 0);
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), large);
}

void HostRun::ExpectTheTreeForTheHost()
{
    const std::optional<std::string> out = ReadFile(Dir.Path("JWC_TEMP.TXT"));
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->substr(0, 3), kBom);  // answered in the host's encoding
    std::vector<std::string> expected{"lg3", "lyA", "lc5", "lt2", "lw2"};
    for (const ExpectedSegment& s : ExpectedTreeSegments({12.5, -3, 112.5, 47, 6, 30, 0.7}))
        expected.push_back(ExpectedSegmentLine(s));
    ASSERT_EQ(expected.size(), 5u + 63u);

    const std::vector<std::string> actual = CrLfLines(out->substr(3));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;

    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(40, 30));
}

TEST_F(HostRun, EscapeLeavesTheHostFileAlone)
{
    ASSERT_EQ(PressInDialog("Escape"), 0);
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile);
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(40, 30));
}

// The screen of run_as_host.sh.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Under a window manager that puts a title bar above the window, the
// position saved is the one applied: five runs leave the file as it was.
TEST_F(HostRun, PositionDoesNotCreepUnderAFramingWindowManager)
{
    const std::string settings = SettingsAt(200, 150);
    WriteFile(Dir.Path("ramus.dat"), settings);
    for (int run = 1; run <= 5; ++run) {
        ASSERT_EQ(Play(true, {FrameStep(), "Escape"}), 0) << "run " << run;
        const Frame f = LastFrame();
        EXPECT_EQ(f.left, 200) << "run " << run;
        EXPECT_EQ(f.top, 150) << "run " << run;
        EXPECT_GT(f.height, 238) << "run " << run << ": no title bar, no window manager?";
        ASSERT_EQ(ReadFile(Dir.Path("ramus.dat")), settings) << "run " << run;
    }
}

// A position from a larger screen or a hand edit: the whole frame comes up
// on the screen, the corrected position is saved, and it then stays.
struct OffScreenCase {
    const char* name;
    int left, top;                      // saved
    bool right, bottom;                 // expected against the right / bottom edge
    int expectLeft = 0, expectTop = 0;  // otherwise
};

class HostRunOffScreen : public HostRun, public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(HostRunOffScreen, BroughtOntoTheScreenAndSaved)
{
    const OffScreenCase& c = GetParam();
    WriteFile(Dir.Path("ramus.dat"), SettingsAt(c.left, c.top));
    ASSERT_EQ(Play(true, {FrameStep(), "Escape"}), 0);
    const Frame f = LastFrame();
    ASSERT_GT(f.width, 0);
    EXPECT_EQ(f.left, c.right ? kScreenWidth - f.width : c.expectLeft);
    EXPECT_EQ(f.top, c.bottom ? kScreenHeight - f.height : c.expectTop);
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(f.left, f.top));

    ASSERT_EQ(Play(true, {FrameStep(), "Escape"}), 0);
    EXPECT_EQ(LastFrame().left, f.left);
    EXPECT_EQ(LastFrame().top, f.top);
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(f.left, f.top));
}

INSTANTIATE_TEST_SUITE_P(Positions, HostRunOffScreen,
                         ::testing::Values(OffScreenCase{"FarRightAndBelow", 5000, 5000, true, true},
                                           OffScreenCase{"FarLeftAndAbove", -100000, -100000, false, false, 0, 0},
                                           OffScreenCase{"HalfOffTheRight", 600, 100, true, false, 0, 100},
                                           OffScreenCase{"TitleBarBelowTheBottom", 10, 470, false, true, 10, 0}),
                         test_support::CaseName);

// Partly off the screen but with its title bar there to grab: the window
// comes up where it was left, and that is what is saved.
TEST_F(HostRun, APartlyHiddenWindowThatCanBeGrabbedStaysWhereItWas)
{
    for (const auto& [left, top] : {std::pair{450, 100}, std::pair{-150, 200}, std::pair{100, 400}}) {
        SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
        const std::string settings = SettingsAt(left, top);
        WriteFile(Dir.Path("ramus.dat"), settings);
        ASSERT_EQ(Play(true, {FrameStep(), "Escape"}), 0);
        const Frame f = LastFrame();
        EXPECT_EQ(f.left, left);
        EXPECT_EQ(f.top, top);
        EXPECT_TRUE(f.left + f.width > kScreenWidth || f.left < 0 || f.top + f.height > kScreenHeight)
            << "not partly off the screen";
        EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), settings);
    }
}

// "JWC_TEMP.TXT" turned into a folder while the dialog is open: OK keeps the
// dialog open (its message line says why); Cancel then ends the tool with
// status 1 and one line on the error stream, and nothing else was touched.
TEST_F(HostRun, FailedAnswerKeepsTheDialogOpenThenExitsWithOne)
{
    const std::string shot = (Dir.Path("failed.png")).string();
    ASSERT_EQ(
        Play(true, {"sleep:1", "sh:rm JWC_TEMP.TXT && mkdir JWC_TEMP.TXT", "Return", "open", "shot:" + shot, "Escape"}),
        1);
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be written (not a file)"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(std::filesystem::is_directory(Dir.Path("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(40, 30));
    // The message line as the user saw it, for a look by hand.
    if (const char* keep = std::getenv("RAMUS_E2E_SHOTS")) {
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "failed-answer.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Under a file-size limit that the answer exceeds, OK fails as on a full
// disk, and Cancel then ends the tool with status 1 and the note on the
// error stream; the host's request is removed rather than read back as the
// answer. With no room at all, Cancel still ends the tool normally (the
// settings file just keeps its old content).
TEST_F(HostRun, AFileSizeLimitIsAFullDisk)
{
    FileSizeLimitKiB = "1";  // the 6-level tree's answer needs 4 KiB
    ASSERT_EQ(Play(true, {"Return", "open", "Escape"}), 1) << ErrorOutput();
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be written (no space left)"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(Dir.Path("JWC_TEMP.TXT")));
    for (const std::string& name : Dir.Entries()) EXPECT_NE(name.rfind(".~", 0), 0u) << name;

    WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
    FileSizeLimitKiB = "0";
    EXPECT_EQ(Play(false, {"Escape"}), 0) << ErrorOutput();
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile);
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(40, 30));
}

// OK again once the folder is gone: the tree, exactly as a first OK writes
// it, and status 0 with nothing on the error stream.
TEST_F(HostRun, OkAgainAfterAFailedAnswerWritesTheTree)
{
    ASSERT_EQ(Play(true, {"sleep:1", "sh:rm JWC_TEMP.TXT && mkdir JWC_TEMP.TXT", "Return", "open",
                          "sh:rmdir JWC_TEMP.TXT", "Return"}),
              0);
    EXPECT_EQ(ErrorOutput(), "");
    ExpectTheTreeForTheHost();
}

// "JWC_TEMP.TXT" there but not readable (mode 000): the dialog says why from
// the start; OK answers nothing and keeps the dialog open; Cancel then ends
// with status 1 and one line on the error stream; the host's file is as it
// was.
TEST_F(HostRun, UnreadableHostFileIsSaidAndNeverAnswered)
{
    ASSERT_EQ(::chmod(Dir.Path("JWC_TEMP.TXT").c_str(), 0), 0);
    const std::string shot = (Dir.Path("unreadable.png")).string();
    ASSERT_EQ(PlayUnprivileged({"open", "Return", "open", "shot:" + shot, "Escape"}), 1);
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be read (permission denied)"), std::string::npos) << err;
    struct stat st {};
    ASSERT_EQ(::stat(Dir.Path("JWC_TEMP.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u);
    ASSERT_EQ(::chmod(Dir.Path("JWC_TEMP.TXT").c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile);
    if (const char* keep = std::getenv("RAMUS_E2E_SHOTS")) {
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "unreadable-host-file.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Readable again while the dialog is open: the next OK reads the host's file
// and answers it as a first OK would.
TEST_F(HostRun, OkAfterTheHostFileBecameReadableWritesTheTree)
{
    ASSERT_EQ(::chmod(Dir.Path("JWC_TEMP.TXT").c_str(), 0), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Dir.Path("JWC_TEMP.TXT").c_str(), test_support::kNobody, test_support::kNoGroup), 0);
    }
    ASSERT_EQ(PlayUnprivileged({"open", "Return", "open", "sh:chmod 644 JWC_TEMP.TXT", "Return"}), 0) << ErrorOutput();
    EXPECT_EQ(ErrorOutput(), "");
    ExpectTheTreeForTheHost();
}

// Tab from the angle's box enters the length rule at the selected button;
// Space there keeps the rule, the arrow keys change it.
struct RadioKeysCase {
    const char* name;
    std::string rule;  // saved before the run
    std::vector<std::string> keys;
    std::string ruleAfterOk;
};

class HostRunRadioKeys : public HostRun, public ::testing::WithParamInterface<RadioKeysCase> {};

TEST_P(HostRunRadioKeys, RuleAsTheKeysLeaveIt)
{
    const RadioKeysCase& c = GetParam();
    WriteFile(Dir.Path("ramus.dat"), SettingsAt(40, 30, c.rule));
    std::vector<std::string> steps = c.keys;
    steps.push_back("Return");
    ASSERT_EQ(Play(false, steps), 0);
    EXPECT_EQ(ReadFile(Dir.Path("ramus.dat")), SettingsAt(40, 30, c.ruleAfterOk));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HostRunRadioKeys,
    ::testing::Values(RadioKeysCase{"SpaceOnTheSelectedGivenLength", "1", {"Tab", "Tab", "space"}, "1"},
                      RadioKeysCase{"SpaceOnTheSelectedDistance", "0", {"Tab", "Tab", "space"}, "0"},
                      RadioKeysCase{"UpToTheDistanceRule", "1", {"Tab", "Tab", "Up"}, "0"},
                      RadioKeysCase{"DownToTheGivenLength", "0", {"Tab", "Tab", "Down"}, "1"},
                      RadioKeysCase{"BackFromTheLengthBox", "1", {"Tab", "Tab", "Tab", "shift+Tab", "space"}, "1"}),
    test_support::CaseName);

}  // namespace
