// Ramus.exe as the host uses it, under wine: the real Windows executable,
// copied into a folder with the host's temp file (made by the substitute
// host, in UTF-8 or in CP932) and a settings file, started on an X server
// without arguments and driven with the keyboard. The answer is compared
// line by line with a tree computed natively (support/ExpectedTree.h, with
// glibc's sine and cosine) without the tool's own tree code: the same
// doubles on both platforms. Also: a failed answer and the exit status, and
// a host file that another program holds open without sharing.
#include "util/MyFunc.h"

#include "support/ExpectedTree.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::kBom;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// 15 levels, half angle 30, ratio 0.7, the first length from the points.
const std::string kSettings = test_support::SettingsFile().Levels("15").HalfAngle("30").Ratio("0.7").Bytes();
const ExpectedTreeInput kTree{12.5, -3, 112.5, 47, 15, 30, 0.7};

class WineHostRun : public ::testing::Test {
protected:
    void Prepare(const std::string& encoding)
    {
        std::filesystem::copy_file(RAMUS_WINDOWS_EXE, Dir.Path("Ramus.exe"));
        const std::string cmd = "'" SUBHOST "' prepare '" + Dir.Root().string() +
                                "' --p1 12.5,-3 --p2 112.5,47 --lgrp 3 --lay 10 --col 5 --ltp 2 --wid 2 --encoding " +
                                encoding + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        WriteFile(Dir.Path("Ramus.dat"), kSettings);
        const std::optional<std::string> host = ReadFile(Dir.Path("JWC_TEMP.TXT"));
        ASSERT_TRUE(host.has_value());
        HostFile = *host;
    }

    // The tool's exit status, or the driver's failure (90 and above).
    // `options`: the driver's own, e.g. "--wm --early".
    int Drive(const std::vector<std::string>& actions, const std::string& options = "")
    {
        std::string cmd = "timeout 300 '" DRIVER "' --stderr '" + ErrorsFile().string() + "' " + options + " '" +
                          Dir.Root().string() + "'";
        for (const std::string& a : actions) cmd += " '" + a + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the tool (and wine) wrote to the error stream in the last run;
    // kept outside the tool's folder, which the tests empty.
    std::filesystem::path ErrorsFile() const { return Logs.Path("stderr.txt"); }
    std::string ErrorOutput() const { return ReadFile(ErrorsFile()).value_or("<none>"); }

    // The answer: the host's attributes, then the tree; in the host's encoding.
    void ExpectTheTree(bool utf8)
    {
        const std::optional<std::string> out = ReadFile(Dir.Path("JWC_TEMP.TXT"));
        ASSERT_TRUE(out.has_value());
        std::string body = *out;
        if (utf8) {
            ASSERT_EQ(body.substr(0, 3), kBom);
            body = body.substr(3);
        } else {
            ASSERT_NE(body.substr(0, 3), kBom);
        }
        const std::vector<std::string> lines = CrLfLines(body);
        const std::vector<std::string> attributes{"lg3", "lyA", "lc5", "lt2", "lw2"};
        const std::vector<ExpectedSegment> tree = ExpectedTreeSegments(kTree);
        ASSERT_EQ(tree.size(), 32767u);
        ASSERT_EQ(lines.size(), attributes.size() + tree.size());
        for (std::size_t i = 0; i < attributes.size(); ++i) EXPECT_EQ(lines[i], attributes[i]);

        // Digit for digit: the tree is made of the same doubles as here.
        for (std::size_t i = 0; i < tree.size(); ++i) {
            const std::size_t n = attributes.size() + i;
            if (lines[n] != ExpectedSegmentLine(tree[i])) {
                ADD_FAILURE() << "line " << n + 1 << ": " << lines[n] << "\n  expected "
                              << ExpectedSegmentLine(tree[i]);
                break;  // one is enough to see how the rest goes
            }
        }
        EXPECT_EQ(ReadFile(Dir.Path("Ramus.dat")), kSettings);
    }

    TempDir Dir;
    TempDir Logs;
    std::string HostFile;
};

TEST_F(WineHostRun, EnterWritesTheTreeInTheHostsEncoding)
{
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "CP932");
        std::filesystem::remove_all(Dir.Root());
        std::filesystem::create_directory(Dir.Root());
        Prepare(utf8 ? "utf8" : "cp932");
        std::vector<std::string> actions;
        if (utf8) actions.push_back("shot:" RAMUS_SCREENSHOT);
        actions.push_back("key:Return");
        ASSERT_EQ(Drive(actions), 0);
        ExpectTheTree(utf8);
    }
}

TEST_F(WineHostRun, RejectedInputStaysOpenAndIsCorrected)
{
    Prepare("utf8");
    // 16 levels fail their test: the dialog stays, the box's text selected,
    // and 15 typed over it is accepted.
    ASSERT_EQ(
        Drive({"key:End", "key:BackSpace", "key:BackSpace", "type:16", "key:Return", "open", "type:15", "key:Return"}),
        0);
    ExpectTheTree(true);
}

TEST_F(WineHostRun, CancelAndEscapeLeaveTheHostFileByteForByte)
{
    for (const char* key : {"key:Escape", "key:alt+n"}) {
        SCOPED_TRACE(key);
        std::filesystem::remove_all(Dir.Root());
        std::filesystem::create_directory(Dir.Root());
        Prepare("cp932");
        ASSERT_EQ(Drive({key}), 0);
        EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), HostFile);
        EXPECT_EQ(ReadFile(Dir.Path("Ramus.dat")), kSettings);
    }
}

// A digit typed, another window activated (through a window manager, as on
// a desktop), the dialog again, another digit: both land in the box. The
// settings' 15 levels are typed anew as "1", then "5".
TEST_F(WineHostRun, TypingContinuesAfterAnotherWindowWasActive)
{
    Prepare("utf8");
    ASSERT_EQ(Drive({"key:End", "key:BackSpace", "key:BackSpace", "type:1", "away", "type:5", "key:Return"}, "--wm"),
              0);
    ExpectTheTree(true);
}

// Enter pressed right after the dialog appeared, while a large host file is
// still being read: it is not lost, but handled after the read. The file
// is large enough (a million lines) for its read to take longer here than
// the driver waits before the key. A few runs, since the moment varies.
TEST_F(WineHostRun, EarlyEnterWithALargeHostFileIsNotLost)
{
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::filesystem::remove_all(Dir.Root());
        std::filesystem::create_directory(Dir.Root());
        Prepare("utf8");
        std::string large = HostFile;
        for (int i = 0; i < 1000000; ++i) large += std::to_string(i) + " 0 " + std::to_string(i + 1) + " 10\r\n";
        WriteFile(Dir.Path("JWC_TEMP.TXT"), large);
        ASSERT_EQ(Drive({"key:Return"}, "--wm --early"), 0);
        ExpectTheTree(true);
    }
}

// "JWC_TEMP.TXT" turned into a folder while the dialog is open: OK keeps the
// dialog open, Escape then ends Ramus.exe with status 1 and its one line on
// the error stream; the folder and the settings are as they were.
TEST_F(WineHostRun, UnwrittenAnswerKeepsTheDialogOpenThenExitsWithOne)
{
    Prepare("utf8");
    ASSERT_EQ(Drive({"sh:rm JWC_TEMP.TXT && mkdir JWC_TEMP.TXT", "key:Return", "open", "key:Escape"}), 1);
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be written (not a file)"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_directory(Dir.Path("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadFile(Dir.Path("Ramus.dat")), kSettings);
}

// Another Windows program holds the host's file open without sharing it
// (hold_file.exe, in the same wine prefix), from before the tool starts
// until the test releases it.
class WineHeldHostFile : public WineHostRun {
protected:
    void SetUp() override
    {
        if (std::string(HOLD_FILE_EXE).empty()) GTEST_SKIP() << "no hold_file.exe of the Windows build";
    }
    void TearDown() override { Release(); }

    // The file in wine's view of the Linux file system.
    static std::string WinePath(const std::filesystem::path& p) { return "Z:" + p.string(); }

    void Hold()
    {
        const std::string cmd = "'" WINE_RUN "' '" HOLD_FILE_EXE "' '" + WinePath(Dir.Path("JWC_TEMP.TXT")) + "' '" +
                                WinePath(Logs.Path("held")) + "' '" + WinePath(Logs.Path("release")) +
                                "' 240 >/dev/null 2>&1 &";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        for (int i = 0; i < 600 && !std::filesystem::exists(Logs.Path("held")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(std::filesystem::exists(Logs.Path("held"))) << "the file was not held";
        Holding = true;
    }
    std::string ReleaseStep() const { return "sh:touch '" + Logs.Path("release").string() + "'"; }
    // Hold() as a step of the drive: the file is held from then on.
    std::string HoldStep() const
    {
        const std::string held = Logs.Path("held").string();
        return "sh:'" WINE_RUN "' '" HOLD_FILE_EXE "' '" + WinePath(Dir.Path("JWC_TEMP.TXT")) + "' '" + WinePath(held) +
               "' '" + WinePath(Logs.Path("release")) + "' 240 >/dev/null 2>&1 & i=0; while [ ! -e '" + held +
               "' ] && [ $i -lt 90 ]; do sleep 0.1; i=$((i+1)); done; [ -e '" + held + "' ]";
    }
    void Release()
    {
        if (!Holding) return;
        WriteFile(Logs.Path("release"), "");
        // The holder looks every 50 ms; the file is the test's again after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Holding = false;
    }

    bool Holding = false;
};

// The dialog says from the start that the file is in use; OK answers nothing
// and keeps the dialog open; Escape then ends with status 1 and the reason
// on the error stream; the host's request is as it was.
TEST_F(WineHeldHostFile, IsSaidAndNeverAnswered)
{
    Prepare("utf8");
    Hold();
    const std::string shot = Logs.Path("held.png").string();
    ASSERT_EQ(Drive({"key:Return", "open", "shot:" + shot, "key:Escape"}), 1);
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be read (in use by another program)"), std::string::npos) << err;
    // The message line as the user saw it, for a look by hand.
    if (const char* keep = std::getenv("RAMUS_E2E_SHOTS")) {
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "held-host-file-windows.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Release();
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), HostFile);
    EXPECT_EQ(ReadFile(Dir.Path("Ramus.dat")), kSettings);
}

// Read at the start, then held by another program at OK: the answer cannot
// be written, and the user is told the file is in use (not that it may not
// be written); the dialog stays, Escape ends it with status 1 and that
// reason on the error stream, and the host's request is as it was.
TEST_F(WineHeldHostFile, HeldAtOkIsSaidToBeInUse)
{
    Prepare("utf8");
    Holding = true;  // from the hold step on; releasing a file never held is harmless
    ASSERT_EQ(Drive({"open", HoldStep(), "key:Return", "open", "key:Escape"}), 1);
    const std::string err = ErrorOutput();
    EXPECT_NE(err.find("JWC_TEMP.TXT could not be written (in use by another program)"), std::string::npos) << err;
    Release();
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), HostFile);
}

// Released while the dialog is open: the next OK reads the file and answers
// it as a first OK would.
TEST_F(WineHeldHostFile, ReleasedItIsAnswered)
{
    Prepare("utf8");
    Hold();
    ASSERT_EQ(Drive({"key:Return", "open", ReleaseStep(), "key:Return"}), 0) << ErrorOutput();
    Holding = false;
    ExpectTheTree(true);
}

}  // namespace
