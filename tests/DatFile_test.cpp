// The settings file: what is read from it (defaults, short and long files,
// bad lines, encodings) and exactly what is written.
#include "app/DatFile.h"

#include "AppFiles.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Expected {
    std::int32_t left, top, p1, p2;
    double p3, p4, p5;
};

void ExpectSettings(const DialogSettings& s, const Expected& e)
{
    EXPECT_EQ(s.Left, e.left);
    EXPECT_EQ(s.Top, e.top);
    EXPECT_EQ(s.Params.levels, e.p1);
    EXPECT_EQ(s.Params.lengthRule, e.p2);
    EXPECT_EQ(s.Params.halfAngle, e.p3);
    EXPECT_EQ(s.Params.firstLength, e.p4);
    EXPECT_EQ(s.Params.ratio, e.p5);
}

const Expected kDefaults{50, 50, 4, 0, 45.0, 100.0, 1.0};

TEST(DatFileRead, MissingFileGivesTheDefaults)
{
    TempFolder dir;
    ExpectSettings(ReadDatFile(U16(dir / "ramus.dat")), kDefaults);
}

TEST(DatFileRead, FolderOfThatNameGivesTheDefaults)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "ramus.dat");
    ExpectSettings(ReadDatFile(U16(dir / "ramus.dat")), kDefaults);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Expected expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class DatFileReadContent : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DatFileReadContent, Values)
{
    TempFolder dir;
    WriteBytes(dir / "ramus.dat", GetParam().bytes);
    ExpectSettings(ReadDatFile(U16(dir / "ramus.dat")), GetParam().expected);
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

INSTANTIATE_TEST_SUITE_P(
    Lines, DatFileReadContent,
    ::testing::Values(
        ReadCase{"AllSeven", kBom + "10\r\n20\r\n6\r\n1\r\n30\r\n12.5\r\n0.8\r\n", {10, 20, 6, 1, 30, 12.5, 0.8}},
        ReadCase{"ThreeLinesKeepTheRestAtDefaults", kBom + "10\r\n20\r\n6\r\n", {10, 20, 6, 0, 45, 100, 1}},
        ReadCase{"LettersGiveZeroNotTheDefault",
                 kBom + "50\r\n50\r\n4\r\n0\r\nabc\r\n100\r\n1\r\n",
                 {50, 50, 4, 0, 0, 100, 1}},
        ReadCase{"LinesAfterTheSeventhIgnored",
                 kBom + "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n",
                 {1, 2, 3, 4, 5, 6, 7}},
        ReadCase{"NoValueIsRangeTested",
                 kBom + "-3000\r\n99999\r\n0\r\n-7\r\n720\r\n-1\r\n0\r\n",
                 {-3000, 99999, 0, -7, 720, -1, 0}},
        ReadCase{"EmptyLineReadsAsZero", kBom + "\r\n20\r\n", {0, 20, 4, 0, 45, 100, 1}},
        ReadCase{"WithoutByteOrderMark", "10\r\n20\r\n6\r\n2\r\n", {10, 20, 6, 2, 45, 100, 1}},
        ReadCase{"LoneLineFeeds", kBom + "10\n20\n6\n", {10, 20, 6, 0, 45, 100, 1}},
        ReadCase{"LoneCarriageReturns", kBom + "10\r20\r6", {10, 20, 6, 0, 45, 100, 1}},
        ReadCase{"Utf16LittleEndian", Utf16LE("10\r\n20\r\n6\r\n"), {10, 20, 6, 0, 45, 100, 1}},
        ReadCase{"EmptyFileKeepsDefaults", "", {50, 50, 4, 0, 45, 100, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatFileWrite, DefaultsAreExactlySevenCrLfLinesAfterTheMark)
{
    EXPECT_EQ(DatFileBytes(DialogSettings{}), kBom + "50\r\n50\r\n4\r\n0\r\n45\r\n100\r\n1\r\n");
}

TEST(DatFileWrite, ReplacesALongerFileWholly)
{
    TempFolder dir;
    const auto path = dir / "ramus.dat";
    WriteBytes(path, kBom + "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
    ASSERT_TRUE(WriteDatFile(U16(path), ReadDatFile(U16(path))));
    EXPECT_EQ(ReadBytes(path), kBom + "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
}

TEST(DatFileWrite, RealsReadBackUnchanged)
{
    TempFolder dir;
    const auto path = dir / "ramus.dat";
    DialogSettings s;
    s.Left = -20;
    s.Top = 1200;
    s.Params = TreeParams{15, 1, 0.8, 123.456, 0.1};
    ASSERT_TRUE(WriteDatFile(U16(path), s));
    EXPECT_EQ(ReadBytes(path), kBom + "-20\r\n1200\r\n15\r\n1\r\n0.8\r\n123.456\r\n0.1\r\n");
    ExpectSettings(ReadDatFile(U16(path)), {-20, 1200, 15, 1, 0.8, 123.456, 0.1});
}

TEST(DatFileWrite, FailureLeavesNoFile)
{
    TempFolder dir;
    const auto path = dir / "missing-folder" / "ramus.dat";
    EXPECT_FALSE(WriteDatFile(U16(path), DialogSettings{}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
