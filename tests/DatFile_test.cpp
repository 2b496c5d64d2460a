// The settings file: what is read from it (defaults, short and long files,
// bad lines, encodings) and exactly what is written.
#include "app/DatFile.h"

#include "app/DialogTable.h"
#include "app/ExePath.h"

#include "support/NamedCases.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <variant>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#endif

namespace {

using test_support::PrintTo;

namespace fs = std::filesystem;
using test_support::kBom;
using test_support::ReadFile;
using test_support::SettingsFile;
using test_support::TempDir;
using test_support::WriteFile;

// The window's edges and the parameters, in TreeParams' member order.
struct Expected {
    std::int32_t left, top;
    TreeParams params;
};

void ExpectSettings(const DialogSettings& s, const Expected& e)
{
    EXPECT_EQ(s.Left, e.left);
    EXPECT_EQ(s.Top, e.top);
    EXPECT_EQ(s.Params.lengthRule, e.params.lengthRule);
    // Every box's parameter, as an integer or a real.
    for (const TreeBox& box : kTreeBoxes) {
        std::visit([&](auto member) { EXPECT_EQ(s.Params.*member, e.params.*member) << box.Name; }, box.Member);
    }
}

const Expected kDefaults{50, 50, {4, 0, 45.0, 100.0, 1.0}};

TEST(DatFileRead, MissingFileGivesTheDefaults)
{
    TempDir dir;
    ExpectSettings(ReadDatFile(dir.Name("ramus.dat")), kDefaults);
}

TEST(DatFileRead, FolderOfThatNameGivesTheDefaults)
{
    TempDir dir;
    fs::create_directory(dir.Path("ramus.dat"));
    ExpectSettings(ReadDatFile(dir.Name("ramus.dat")), kDefaults);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Expected expected;
};

class DatFileReadContent : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DatFileReadContent, Values)
{
    TempDir dir;
    WriteFile(dir.Path("ramus.dat"), GetParam().bytes);
    ExpectSettings(ReadDatFile(dir.Name("ramus.dat")), GetParam().expected);
}

std::string Utf16LE(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Every value away from its default.
const SettingsFile kEveryValueSet =
    SettingsFile().Position(10, 20).Levels("6").LengthRule("1").HalfAngle("30").FirstLength("12.5").Ratio("0.8");
const std::string kEveryValueSetBytes = kEveryValueSet.Bytes();

// Every value, each the number of its line.
const SettingsFile kLineNumbers =
    SettingsFile().Left("1").Top("2").Levels("3").LengthRule("4").HalfAngle("5").FirstLength("6").Ratio("7");

// `head`, then more text after the last value, `total` bytes in all.
std::string PaddedTo(const std::string& head, std::size_t total)
{
    return head + std::string(total - head.size(), 'z');
}

// `before` blanks in front of each of `values`, one per line.
std::string BlanksBefore(std::size_t before, std::initializer_list<const char*> values)
{
    std::string file = kBom;
    for (const char* v : values) file += std::string(before, ' ') + v + "\r\n";
    return file;
}

// All lines but the last, blanks, then `value` starting `before` bytes
// ahead of the read bound and its line break; then more text past the bound.
std::string ValueNearTheBound(std::size_t before, const std::string& value)
{
    const std::string head = kEveryValueSet.FirstLines(kSettingsLineCount - 1);
    return head + std::string(kDatFileReadLimit - before - head.size(), ' ') + value + "\r\n" + std::string(1000, 'z');
}

// The last line's value starting three bytes before byte 4096.
std::string SeventhValueAcross4096()
{
    const std::string head = kEveryValueSet.FirstLines(kSettingsLineCount - 1);
    return head + std::string(4093 - head.size(), ' ') + "123.456\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DatFileReadContent,
    ::testing::Values(
        ReadCase{"AllSeven", kEveryValueSetBytes, {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{"ThreeLinesKeepTheRestAtDefaults", kBom + "10\r\n20\r\n6\r\n", {10, 20, {6, 0, 45, 100, 1}}},
        ReadCase{"LettersGiveZeroNotTheDefault", SettingsFile().HalfAngle("abc").Bytes(), {50, 50, {4, 0, 0, 100, 1}}},
        ReadCase{"LinesAfterTheSeventhIgnored", kLineNumbers.Bytes() + "8\r\n9\r\n", {1, 2, {3, 4, 5, 6, 7}}},
        ReadCase{"NoParameterIsRangeTested",
                 SettingsFile()
                     .Position(-3000, 99999)
                     .Levels("0")
                     .LengthRule("-7")
                     .HalfAngle("720")
                     .FirstLength("-1")
                     .Ratio("0")
                     .Bytes(),
                 {-3000, 99999, {0, -7, 720, -1, 0}}},
        ReadCase{"EmptyLineReadsAsZero", kBom + "\r\n20\r\n", {0, 20, {4, 0, 45, 100, 1}}},
        ReadCase{"WithoutByteOrderMark", "10\r\n20\r\n6\r\n2\r\n", {10, 20, {6, 2, 45, 100, 1}}},
        ReadCase{"LoneLineFeeds", kBom + "10\n20\n6\n", {10, 20, {6, 0, 45, 100, 1}}},
        ReadCase{"LoneCarriageReturns", kBom + "10\r20\r6", {10, 20, {6, 0, 45, 100, 1}}},
        ReadCase{"Utf16LittleEndian", Utf16LE("10\r\n20\r\n6\r\n"), {10, 20, {6, 0, 45, 100, 1}}},
        ReadCase{"EmptyFileKeepsDefaults", "", {50, 50, {4, 0, 45, 100, 1}}},
        // Read across the reader's blocks, never from a cut line.
        ReadCase{"ValueAcrossByte4096", SeventhValueAcross4096(), {10, 20, {6, 1, 30, 12.5, 123.456}}},
        ReadCase{"FirstLineOf4094BlanksAndANumber",
                 kBom + std::string(4094, ' ') + "1234\r\n",
                 {1234, 50, {4, 0, 45, 100, 1}}},
        ReadCase{"SixtyBlanksBeforeEachValue",
                 BlanksBefore(60, {"10", "20", "6", "1", "30", "12.5", "0.8"}),
                 {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{"JustTheBound", PaddedTo(kEveryValueSetBytes, kDatFileReadLimit), {10, 20, {6, 1, 30, 12.5, 0.8}}},
        // Of a longer file the first megabyte is read; a line that the bound
        // cuts is missing, never a shorter number.
        ReadCase{"OneByteOverTheBound",
                 PaddedTo(kEveryValueSetBytes, kDatFileReadLimit + 1),
                 {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{
            "FarOverTheBound", PaddedTo(kEveryValueSetBytes, 3 * kDatFileReadLimit), {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{"SeventhValueCutByTheBound", ValueNearTheBound(3, "123.456"), {10, 20, {6, 1, 30, 12.5, 1}}},
        ReadCase{"SeventhLineCutBeforeItsBreak", ValueNearTheBound(3, "0.8"), {10, 20, {6, 1, 30, 12.5, 1}}},
        ReadCase{"SeventhLineEndingAtTheBound", ValueNearTheBound(5, "0.8"), {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{"SeventhLineEndingInACrAtTheBound", ValueNearTheBound(4, "0.8"), {10, 20, {6, 1, 30, 12.5, 0.8}}},
        ReadCase{"SixthLineCutByTheBound",
                 kBom + "10\r\n20\r\n6\r\n1\r\n30\r\n" + std::string(kDatFileReadLimit, ' ') + "12.5\r\n0.8\r\n",
                 {10, 20, {6, 1, 30, 100, 1}}},
        // Positions beyond any screen layout are bounded: rectangles built on
        // them must not overflow; every real position is kept as it is.
        ReadCase{"EdgesAtTheInt32Limits",
                 kBom + "2147483647\r\n-2147483648\r\n",
                 {kSavedPositionLimit, -kSavedPositionLimit, {4, 0, 45, 100, 1}}},
        ReadCase{"EdgesJustPastTheBound",
                 kBom + "-1000001\r\n1000001\r\n",
                 {-kSavedPositionLimit, kSavedPositionLimit, {4, 0, 45, 100, 1}}},
        ReadCase{"EdgesAtTheBoundKept", kBom + "1000000\r\n-1000000\r\n", {1000000, -1000000, {4, 0, 45, 100, 1}}},
        ReadCase{"EdgesOfAWideLayoutKept", kBom + "-38400\r\n21600\r\n", {-38400, 21600, {4, 0, 45, 100, 1}}},
        ReadCase{"InfinitiesReadAsZero",
                 SettingsFile(kLineNumbers).HalfAngle("1e999").FirstLength("INF").Ratio("-1e999").Bytes(),
                 {1, 2, {3, 4, 0, 0, 0}}}),
    test_support::CaseName);

// The stored format spelled out once, as files of earlier runs hold it; the
// other tests build their files with SettingsFile, which must agree.
TEST(DatFileWrite, DefaultsAreExactlySevenCrLfLinesAfterTheMark)
{
    EXPECT_EQ(DatFileBytes(DialogSettings{}), kBom + "50\r\n50\r\n4\r\n0\r\n45\r\n100\r\n1\r\n");
    EXPECT_EQ(SettingsFile().Bytes(), DatFileBytes(DialogSettings{}));
}

TEST(DatFileWrite, ReplacesALongerFileWholly)
{
    TempDir dir;
    const auto path = dir.Path("ramus.dat");
    WriteFile(path, kLineNumbers.Bytes() + "8\r\n9\r\n");
    ASSERT_TRUE(WriteDatFile(ramus::PathName(path), ReadDatFile(ramus::PathName(path))));
    EXPECT_EQ(ReadFile(path), kLineNumbers.Bytes());
}

TEST(DatFileWrite, RealsReadBackUnchanged)
{
    TempDir dir;
    const auto path = dir.Path("ramus.dat");
    DialogSettings s;
    s.Left = -20;
    s.Top = 1200;
    s.Params = TreeParams{15, 1, 0.8, 123.456, 0.1};
    ASSERT_TRUE(WriteDatFile(ramus::PathName(path), s));
    EXPECT_EQ(ReadFile(path), SettingsFile()
                                  .Position(-20, 1200)
                                  .Levels("15")
                                  .LengthRule("1")
                                  .HalfAngle("0.8")
                                  .FirstLength("123.456")
                                  .Ratio("0.1")
                                  .Bytes());
    ExpectSettings(ReadDatFile(ramus::PathName(path)), {-20, 1200, {15, 1, 0.8, 123.456, 0.1}});
}

TEST(DatFileWrite, FailureIntoAMissingFolderLeavesNoFile)
{
    TempDir dir;
    const auto path = dir.Path("missing-folder/ramus.dat");
    EXPECT_FALSE(WriteDatFile(ramus::PathName(path), DialogSettings{}));
    EXPECT_FALSE(fs::exists(path));
}

// A settings file is seven short lines; of one that is huge (a sparse file
// of 64 GiB here, zeros after three lines) only the start is read.
TEST(DatFileRead, AHugeFileGivesItsFirstLines)
{
    TempDir dir;
    const auto path = dir.Path("ramus.dat");
    WriteFile(path, kBom + "10\r\n20\r\n6\r\n");
    std::error_code ec;
    fs::resize_file(path, std::uintmax_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GiB here: " << ec.message();
    ExpectSettings(ReadDatFile(ramus::PathName(path)), {10, 20, {6, 0, 45, 100, 1}});
}

TEST(DatFileRead, ValuesBeforeALongTailAreRead)
{
    TempDir dir;
    const auto path = dir.Path("ramus.dat");
    WriteFile(path, kEveryValueSetBytes + std::string(1 << 19, 'z'));
    ExpectSettings(ReadDatFile(ramus::PathName(path)), {10, 20, {6, 1, 30, 12.5, 0.8}});
}

#ifndef _WIN32

// The old values are better than the defaults: a write that fails keeps
// the settings file as it was. Run as an unprivileged user, so that the
// permission bits bite under root too.
struct KeepCase {
    const char* name;
    unsigned folderMode;
    unsigned fileMode;
    long sizeLimit;  // bytes a process may write into a file; 0: no limit
    bool written;
};

class DatFileWriteAsUser : public ::testing::TestWithParam<KeepCase> {};

TEST_P(DatFileWriteAsUser, KeepsTheOldFileOnFailure)
{
    const KeepCase& c = GetParam();
    TempDir dir;
    const auto path = dir.Path("ramus.dat");
    const std::string old = kEveryValueSetBytes;
    WriteFile(path, old);
    fs::permissions(path, fs::perms(c.fileMode));
    fs::permissions(dir.Root(), fs::perms(c.folderMode));
    const std::u16string name = ramus::PathName(path);
    DialogSettings s;
    s.Params.ratio = 0.123456789;
    const int result = test_support::RunUnprivileged([&] {
        if (c.sizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(c.sizeLimit), static_cast<rlim_t>(c.sizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
        }
        return WriteDatFile(name, s) ? 1 : 0;
    });
    fs::permissions(dir.Root(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result, c.written ? 1 : 0);
    EXPECT_EQ(ReadFile(path), c.written ? DatFileBytes(s) : old);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatFileWriteAsUser,
                         ::testing::Values(KeepCase{"NoRoomForTheNewFile", 0777, 0666, 8, false},
                                           KeepCase{"ReadOnlyFile", 0777, 0444, 0, false},
                                           KeepCase{"ReadOnlyFolderWritableFile", 0555, 0666, 0, true},
                                           KeepCase{"ReadOnlyFolderNoRoom", 0555, 0666, 16, false}),
                         test_support::CaseName);

// The tool finds its settings beside its executable also in a folder whose
// name is not UTF-8: this test program, copied into such a folder and run
// there, writes its settings file beside itself (the probe below).
TEST(DatFileBesideTheExecutable, WorksInAFolderNamedInShiftJis)
{
    TempDir dir;
    const fs::path folder = dir.Root() / std::string("\x83\x5C\x95\x5C");  // ソ表 in Shift_JIS
    fs::create_directory(folder);
    const fs::path copy = folder / "probe";
    std::error_code ec;
    fs::copy_file("/proc/self/exe", copy, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("RAMUS_EXE_PATH_PROBE", "1", 1);
        ::execl(copy.c_str(), "probe", "--gtest_filter=DatFileBesideTheExecutable.Probe", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    DialogSettings s;
    s.Left = 77;
    EXPECT_EQ(ReadFile(folder / "probe.dat"), DatFileBytes(s));
}

// Run only by the test above, inside the copied program.
TEST(DatFileBesideTheExecutable, Probe)
{
    if (std::getenv("RAMUS_EXE_PATH_PROBE") == nullptr) GTEST_SKIP() << "run by WorksInAFolderNamedInShiftJis";
    DialogSettings s;
    s.Left = 77;
    ASSERT_TRUE(WriteDatFile(DatFileOf(ExecutablePath()), s));
}

#endif

}  // namespace
