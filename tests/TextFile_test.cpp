// Encodings, line splitting, whole-file reading and file replacement.
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::u16string FromUtf8Path(const fs::path& p)
{
    const std::string s = p.native();
    return std::u16string(s.begin(), s.end());  // the test folders are ASCII
}

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "textfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path Path(const char* name) const { return dir_ / name; }
    std::u16string Name(const char* name) const { return FromUtf8Path(Path(name)); }
    static void Write(const fs::path& p, std::string_view bytes)
    {
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir_;
};

// --- decoding -----------------------------------------------------------------

struct DecodeCase {
    const char* name;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
    std::string bytes;
    std::u16string text;
    TextEncoding encoding;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, Decodes)
{
    const DecodeCase& c = GetParam();
    const DecodedText d = DecodeText(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.encoding, c.encoding);
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, DecodeTextTest,
    ::testing::Values(DecodeCase{"Empty", "", u"", TextEncoding::Ansi},
                      DecodeCase{"AsciiWithoutMark", "hq\r\n", u"hq\r\n", TextEncoding::Ansi},
                      DecodeCase{"Utf8MarkOnly", "\xEF\xBB\xBF", u"", TextEncoding::Utf8Bom},
                      DecodeCase{"Utf8", "\xEF\xBB\xBFlc 2\r\n\xE6\x97\xA5", u"lc 2\r\n日", TextEncoding::Utf8Bom},
                      // Only one mark is taken off; a second one is text.
                      DecodeCase{"Utf8TwoMarks",
                                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                                 "a",
                                 u"\uFEFFa", TextEncoding::Utf8Bom},
                      // Part of a mark is no mark: the bytes are the ANSI code page's.
                      // EF is no CP932 lead byte and BB is a half-width katakana.
                      DecodeCase{"Utf8MarkCut",
                                 "\xEF\xBB"
                                 "a",
                                 u"\uFFFDｻa", TextEncoding::Ansi},
                      DecodeCase{"Utf16LE",
                                 "\xFF\xFE"
                                 "a\0\xE5\x65"s,
                                 u"a日", TextEncoding::Utf16LE},
                      DecodeCase{"Utf16BE", "\xFE\xFF\0a\x65\xE5"s, u"a日", TextEncoding::Utf16BE},
                      DecodeCase{"Utf16LEPair", "\xFF\xFE\x3D\xD8\x00\xDE"s, u"\U0001F600", TextEncoding::Utf16LE},
                      DecodeCase{"Utf16BEPair", "\xFE\xFF\xD8\x3D\xDE\x00"s, u"\U0001F600", TextEncoding::Utf16BE},
                      DecodeCase{"Utf16LEMarkOnly", "\xFF\xFE", u"", TextEncoding::Utf16LE},
                      DecodeCase{"NulIsKept", "a\0b"s, u"a\0b"s, TextEncoding::Ansi},
                      DecodeCase{"Utf8NulIsKept",
                                 "\xEF\xBB\xBF"
                                 "a\0b"s,
                                 u"a\0b"s, TextEncoding::Utf8Bom}),
    [](const auto& info) { return std::string(info.param.name); });

// Every ill-formed part becomes U+FFFD, one per maximal ill-formed
// subsequence, and decoding resumes at the first byte that can start a
// character.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, DecodeTextTest,
    ::testing::Values(
        DecodeCase{"LoneContinuation",
                   "\xEF\xBB\xBF"
                   "a\x80"
                   "b",
                   u"a\uFFFDb", TextEncoding::Utf8Bom},
        DecodeCase{"OverlongTwoByte", "\xEF\xBB\xBF\xC0\xAF", u"\uFFFD\uFFFD", TextEncoding::Utf8Bom},
        DecodeCase{"OverlongThreeByte", "\xEF\xBB\xBF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", TextEncoding::Utf8Bom},
        DecodeCase{"OverlongFourByte", "\xEF\xBB\xBF\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD",
                   TextEncoding::Utf8Bom},
        DecodeCase{"EncodedSurrogate", "\xEF\xBB\xBF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", TextEncoding::Utf8Bom},
        DecodeCase{"BeyondMax", "\xEF\xBB\xBF\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", TextEncoding::Utf8Bom},
        DecodeCase{"InvalidLead",
                   "\xEF\xBB\xBF\xF5\xFF"
                   "a",
                   u"\uFFFD\uFFFDa", TextEncoding::Utf8Bom},
        DecodeCase{"TruncatedAtEnd",
                   "\xEF\xBB\xBF"
                   "a\xE6\x97",
                   u"a\uFFFD", TextEncoding::Utf8Bom},
        DecodeCase{"CutByAscii",
                   "\xEF\xBB\xBF\xE6\x97"
                   "a",
                   u"\uFFFDa", TextEncoding::Utf8Bom},
        DecodeCase{"CutByNewLead", "\xEF\xBB\xBF\xF0\x9F\xE6\x97\xA5", u"\uFFFD日", TextEncoding::Utf8Bom},
        DecodeCase{"Boundaries", "\xEF\xBB\xBF\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", TextEncoding::Utf8Bom}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(InvalidUtf16, DecodeTextTest,
                         ::testing::Values(DecodeCase{"LoneHighAtEnd",
                                                      "\xFF\xFE"
                                                      "a\0\x3D\xD8"s,
                                                      u"a\uFFFD", TextEncoding::Utf16LE},
                                           DecodeCase{"HighBeforeOther",
                                                      "\xFF\xFE\x3D\xD8"
                                                      "a\0"s,
                                                      u"\uFFFDa", TextEncoding::Utf16LE},
                                           DecodeCase{"LoneLow", "\xFE\xFF\xDE\x00\0a"s, u"\uFFFDa",
                                                      TextEncoding::Utf16BE},
                                           DecodeCase{"TwoHighs", "\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00"s,
                                                      u"\uFFFD\U0001F600", TextEncoding::Utf16BE},
                                           DecodeCase{"OddTrailingByte",
                                                      "\xFF\xFE"
                                                      "a\0b"s,
                                                      u"a\uFFFD", TextEncoding::Utf16LE}),
                         [](const auto& info) { return std::string(info.param.name); });

// CP932: trail bytes may lie in the ASCII range (0x5C, 0x7B), which a
// splitter of ASCII runs must not cut off.
INSTANTIATE_TEST_SUITE_P(
    AnsiCodePage, DecodeTextTest,
    ::testing::Values(DecodeCase{"Japanese", "\x93\xFA\x96\x7B\x8C\xEA", u"日本語", TextEncoding::Ansi},
                      DecodeCase{"TrailBackslash",
                                 "ch \x83\x5C\x95\x5C"
                                 "a",
                                 u"ch ソ表a", TextEncoding::Ansi},
                      DecodeCase{"HalfWidthKatakana", "\xB1\xB2\xB3\xDF", u"ｱｲｳﾟ", TextEncoding::Ansi},
                      DecodeCase{"UnassignedSingle",
                                 "a\x80"
                                 "b\xA0"
                                 "c\xFD",
                                 u"a\uFFFDb\uFFFDc\uFFFD", TextEncoding::Ansi},
                      DecodeCase{"LeadAtEnd", "a\x82", u"a\uFFFD", TextEncoding::Ansi},
                      DecodeCase{"LeadBeforeBlank", "\x82 a", u"\uFFFD a", TextEncoding::Ansi},
                      DecodeCase{"LeadBeforeLineBreak", "\x82\r\nb", u"\uFFFD\r\nb", TextEncoding::Ansi}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs of ASCII are copied in blocks; a non-ASCII character at every
// position within and around a block must still come out in place.
TEST(DecodeText, NonAsciiAtEveryOffsetOfTheAsciiFastPath)
{
    for (std::size_t k = 0; k < 40; ++k) {
        const std::string pad(k, 'x');
        const std::u16string upad(k, u'x');
        EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + pad + "\xE6\x97\xA5" + pad).text, upad + u"日" + upad) << k;
        EXPECT_EQ(DecodeText(pad + "\x93\xFA" + pad).text, upad + u"日" + upad) << k;
        EXPECT_EQ(EncodeUtf8(upad + u"é" + upad), pad + "\xC3\xA9" + pad) << k;
        EXPECT_EQ(EncodeAnsi(upad + u"日" + upad), pad + "\x93\xFA" + pad) << k;
    }
}

TEST(DecodeText, Utf8RoundTripOfEveryCodePoint)
{
    std::u16string all;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x10000) {
            all.push_back(static_cast<char16_t>(c));
        } else {
            all.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            all.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    const std::string bytes = EncodeUtf8(all);
    const DecodedText d = DecodeText("\xEF\xBB\xBF" + bytes);
    EXPECT_TRUE(d.text == all);  // not EXPECT_EQ: a failure would print megabytes
}

// --- encoding -----------------------------------------------------------------

struct EncodeCase {
    const char* name;
    friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
    std::u16string text;
    std::string bytes;
};

class EncodeUtf8Test : public ::testing::TestWithParam<EncodeCase> {};
class EncodeAnsiTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeUtf8Test, Encodes)
{
    EXPECT_EQ(EncodeUtf8(GetParam().text), GetParam().bytes);
}
TEST_P(EncodeAnsiTest, Encodes)
{
    EXPECT_EQ(EncodeAnsi(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeUtf8Test,
    ::testing::Values(EncodeCase{"Ascii", u"hq", "hq"},
                      EncodeCase{"Font", u"<ＭＳ ゴシック>",
                                 "<\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>"},
                      EncodeCase{"Pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                      EncodeCase{"LoneHigh",
                                 u"a\xD83D"
                                 "b",
                                 "a\xEF\xBF\xBD"
                                 "b"},
                      EncodeCase{"LoneHighAtEnd", u"a\xD83D", "a\xEF\xBF\xBD"},
                      EncodeCase{"LoneLow", u"\xDE00", "\xEF\xBF\xBD"}, EncodeCase{"Nul", u"a\0b"s, "a\0b"s}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeAnsiTest,
    ::testing::Values(EncodeCase{"Ascii", u"lc 2", "lc 2"},
                      EncodeCase{"Japanese", u"日本語ソ表", "\x93\xFA\x96\x7B\x8C\xEA\x83\x5C\x95\x5C"},
                      EncodeCase{"HalfWidthKatakana", u"ｱｲｳﾟ", "\xB1\xB2\xB3\xDF"},
                      EncodeCase{"Font", u"<ＭＳ ゴシック>", "<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>"},
                      // One "?" per character the code page lacks; a surrogate pair is one.
                      EncodeCase{"Unrepresentable", u"aé한b", "a??b"},
                      EncodeCase{"PairIsOneCharacter", u"x\U0001F600y", "x?y"},
                      EncodeCase{"LoneSurrogates",
                                 u"\xD83D"
                                 "a\xDE00",
                                 "?a?"},
                      EncodeCase{"LoneHighAtEnd", u"日\xD83D", "\x93\xFA?"},
                      EncodeCase{"MixedRuns", u"日a\U0001F600本",
                                 "\x93\xFA"
                                 "a?\x96\x7B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeAnsi, RoundTripOfJapaneseText)
{
    const std::u16string text = u"ツリー線 ﾂﾘｰｾﾝ「枝」～１２３ ABC \\~";
    EXPECT_EQ(DecodeText(EncodeAnsi(text)).text, text);
}

// --- line splitting -------------------------------------------------------------

struct LinesCase {
    const char* name;
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
    std::u16string text;
    std::vector<std::u16string> lines;
};

class ForEachLineTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ForEachLineTest, Splits)
{
    std::vector<std::u16string> lines;
    ForEachLine(GetParam().text, [&](std::u16string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForEachLineTest,
    ::testing::Values(LinesCase{"Empty", u"", {}}, LinesCase{"CrLf", u"a\r\nb\r\n", {u"a", u"b"}},
                      LinesCase{"LoneCr", u"a\rb", {u"a", u"b"}}, LinesCase{"LoneLf", u"a\nb", {u"a", u"b"}},
                      LinesCase{"FinalLineWithoutBreak", u"a\r\nb", {u"a", u"b"}},
                      LinesCase{"LfCrIsTwoBreaks", u"a\n\rb", {u"a", u"", u"b"}},
                      LinesCase{"CrCrLf", u"a\r\r\nb", {u"a", u"", u"b"}},
                      LinesCase{"EmptyLinesKept", u"\n\n", {u"", u""}}, LinesCase{"OnlyBreakAtEnd", u"\r\n", {u""}},
                      LinesCase{"NulEndsText", u"a\nb\0c\nd"s, {u"a", u"b"}},
                      LinesCase{"NulAfterBreak", u"a\r\n\0b"s, {u"a"}}, LinesCase{"NulFirst", u"\0a"s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- reading and replacing files ----------------------------------------------------

using ReadTextFileTest = TempFolder;

TEST_F(ReadTextFileTest, ReadsAndDecodes)
{
    Write(Path("a.txt"), "\xEF\xBB\xBFhq\r\n");
    DecodedText d;
    ASSERT_TRUE(ReadTextFile(Name("a.txt"), d));
    EXPECT_EQ(d.text, u"hq\r\n");
    EXPECT_EQ(d.encoding, TextEncoding::Utf8Bom);

    Write(Path("empty.txt"), "");
    ASSERT_TRUE(ReadTextFile(Name("empty.txt"), d));
    EXPECT_EQ(d.text, u"");
    EXPECT_EQ(d.encoding, TextEncoding::Ansi);
}

TEST_F(ReadTextFileTest, FailsWithoutTouchingTheResult)
{
    fs::create_directory(Path("folder"));
    Write(Path("locked.txt"), "x");
    fs::permissions(Path("locked.txt"), fs::perms::none);
    const bool canBypassPermissions = ::access(Path("locked.txt").c_str(), R_OK) == 0;  // root

    for (const char* name : {"missing.txt", "folder", "locked.txt"}) {
        if (std::string_view(name) == "locked.txt" && canBypassPermissions) continue;
        DecodedText d{u"kept", TextEncoding::Utf16BE};
        EXPECT_FALSE(ReadTextFile(Name(name), d)) << name;
        EXPECT_EQ(d.text, u"kept") << name;
        EXPECT_EQ(d.encoding, TextEncoding::Utf16BE) << name;
    }
}

using ReplaceFileTest = TempFolder;

TEST_F(ReplaceFileTest, CreatesAndReplacesLeavingNoTemporary)
{
    ASSERT_TRUE(ReplaceFileBytes(Name("out.txt"), "first content, longer\r\n"));
    EXPECT_EQ(Read(Path("out.txt")), "first content, longer\r\n");
    ASSERT_TRUE(ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(Read(Path("out.txt")), "hq\r\n");
    ASSERT_TRUE(ReplaceFileBytes(Name("out.txt"), ""));
    EXPECT_EQ(Read(Path("out.txt")), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(ReplaceFileTest, ReplacesALinkInsteadOfWritingThroughIt)
{
    Write(Path("elsewhere.txt"), "untouched");
    fs::create_symlink(Path("elsewhere.txt"), Path("out.txt"));
    ASSERT_TRUE(ReplaceFileBytes(Name("out.txt"), "new"));
    EXPECT_FALSE(fs::is_symlink(Path("out.txt")));
    EXPECT_EQ(Read(Path("out.txt")), "new");
    EXPECT_EQ(Read(Path("elsewhere.txt")), "untouched");
}

TEST_F(ReplaceFileTest, FailsIntoAMissingFolder)
{
    EXPECT_FALSE(ReplaceFileBytes(Name("no-such-folder/out.txt"), "hq\r\n"));
    EXPECT_EQ(LastFileWriteFailure(), FileWriteFailure::Other);
    EXPECT_TRUE(Entries().empty());
    ASSERT_TRUE(ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(LastFileWriteFailure(), FileWriteFailure::None);
}

TEST_F(ReplaceFileTest, FailsOverAFolderAndKeepsIt)
{
    fs::create_directory(Path("out.txt"));
    Write(Path("out.txt") / "inner", "x");
    EXPECT_FALSE(ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(LastFileWriteFailure(), FileWriteFailure::NotAFile);
    EXPECT_TRUE(fs::is_directory(Path("out.txt")));
    EXPECT_EQ(Read(Path("out.txt") / "inner"), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

}  // namespace
