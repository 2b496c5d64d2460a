// Encodings, line splitting, whole-file reading and file replacement.
#include "util/TextFile.h"

#include "support/Cp932.h"
#include "support/NamedCases.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/internal/AnsiCodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#else
#include <windows.h>
#endif

namespace {

using test_support::PrintTo;

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }
    fs::path Path(std::string_view name) const { return dir_.Path(name); }
    std::u16string Name(std::string_view name) const { return dir_.Name(name); }
    static void Write(const fs::path& p, std::string_view bytes) { WriteFile(p, bytes); }
    static std::string Read(const fs::path& p) { return ReadFile(p).value_or(""); }
    std::vector<std::string> Entries(std::string_view relative = {}) const { return dir_.Entries(relative); }
    TempDir dir_;
};

using test_support::DecodeCp932;
using test_support::EncodeCp932;

// --- decoding -----------------------------------------------------------------

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    ramus::TextEncoding encoding;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, Decodes)
{
    const DecodeCase& c = GetParam();
    const ramus::DecodedText d = ramus::DecodeText(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.encoding, c.encoding);
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, DecodeTextTest,
    ::testing::Values(
        DecodeCase{"Empty", "", u"", ramus::TextEncoding::Ansi},
        DecodeCase{"AsciiWithoutMark", "hq\r\n", u"hq\r\n", ramus::TextEncoding::Ansi},
        DecodeCase{"Utf8MarkOnly", "\xEF\xBB\xBF", u"", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"Utf8", "\xEF\xBB\xBFlc 2\r\n\xE6\x97\xA5", u"lc 2\r\n日", ramus::TextEncoding::Utf8Bom},
        // Only one mark is taken off; a second one is text.
        DecodeCase{"Utf8TwoMarks",
                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                   "a",
                   u"\uFEFFa", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"Utf16LE",
                   "\xFF\xFE"
                   "a\0\xE5\x65"s,
                   u"a日", ramus::TextEncoding::Utf16LE},
        DecodeCase{"Utf16BE", "\xFE\xFF\0a\x65\xE5"s, u"a日", ramus::TextEncoding::Utf16BE},
        DecodeCase{"Utf16LEPair", "\xFF\xFE\x3D\xD8\x00\xDE"s, u"\U0001F600", ramus::TextEncoding::Utf16LE},
        DecodeCase{"Utf16BEPair", "\xFE\xFF\xD8\x3D\xDE\x00"s, u"\U0001F600", ramus::TextEncoding::Utf16BE},
        DecodeCase{"Utf16LEMarkOnly", "\xFF\xFE", u"", ramus::TextEncoding::Utf16LE},
        DecodeCase{"NulIsKept", "a\0b"s, u"a\0b"s, ramus::TextEncoding::Ansi},
        DecodeCase{"Utf8NulIsKept",
                   "\xEF\xBB\xBF"
                   "a\0b"s,
                   u"a\0b"s, ramus::TextEncoding::Utf8Bom}),
    test_support::CaseName);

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
                   u"a\uFFFDb", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"OverlongTwoByte", "\xEF\xBB\xBF\xC0\xAF", u"\uFFFD\uFFFD", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"OverlongThreeByte", "\xEF\xBB\xBF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD",
                   ramus::TextEncoding::Utf8Bom},
        DecodeCase{"OverlongFourByte", "\xEF\xBB\xBF\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD",
                   ramus::TextEncoding::Utf8Bom},
        DecodeCase{"EncodedSurrogate", "\xEF\xBB\xBF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"BeyondMax", "\xEF\xBB\xBF\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
                   ramus::TextEncoding::Utf8Bom},
        DecodeCase{"InvalidLead",
                   "\xEF\xBB\xBF\xF5\xFF"
                   "a",
                   u"\uFFFD\uFFFDa", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"TruncatedAtEnd",
                   "\xEF\xBB\xBF"
                   "a\xE6\x97",
                   u"a\uFFFD", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"CutByAscii",
                   "\xEF\xBB\xBF\xE6\x97"
                   "a",
                   u"\uFFFDa", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"CutByNewLead", "\xEF\xBB\xBF\xF0\x9F\xE6\x97\xA5", u"\uFFFD日", ramus::TextEncoding::Utf8Bom},
        DecodeCase{"Boundaries", "\xEF\xBB\xBF\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", ramus::TextEncoding::Utf8Bom}),
    test_support::CaseName);

INSTANTIATE_TEST_SUITE_P(InvalidUtf16, DecodeTextTest,
                         ::testing::Values(DecodeCase{"LoneHighAtEnd",
                                                      "\xFF\xFE"
                                                      "a\0\x3D\xD8"s,
                                                      u"a\uFFFD", ramus::TextEncoding::Utf16LE},
                                           DecodeCase{"HighBeforeOther",
                                                      "\xFF\xFE\x3D\xD8"
                                                      "a\0"s,
                                                      u"\uFFFDa", ramus::TextEncoding::Utf16LE},
                                           DecodeCase{"LoneLow", "\xFE\xFF\xDE\x00\0a"s, u"\uFFFDa",
                                                      ramus::TextEncoding::Utf16BE},
                                           DecodeCase{"TwoHighs", "\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00"s,
                                                      u"\uFFFD\U0001F600", ramus::TextEncoding::Utf16BE},
                                           DecodeCase{"OddTrailingByte",
                                                      "\xFF\xFE"
                                                      "a\0b"s,
                                                      u"a\uFFFD", ramus::TextEncoding::Utf16LE}),
                         test_support::CaseName);

// The decoder reads only the bytes of its view, even when the bytes after
// it would complete a pair.
TEST(DecodeText, Utf16HighSurrogateAtTheEndOfTheViewIsNoPair)
{
    const std::string bytes = "\xFF\xFE\x3D\xD8\x00\xDE"s;
    EXPECT_EQ(ramus::DecodeText(std::string_view(bytes).substr(0, 4)).text, u"\uFFFD");
}

// CP932: trail bytes may lie in the ASCII range (0x5C, 0x7B), which a
// splitter of ASCII runs must not cut off. A byte that starts no valid,
// assigned character is one U+FFFD, and the byte after it is read afresh.
struct Cp932Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class Cp932DecodeTest : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932DecodeTest, Decodes)
{
    EXPECT_EQ(DecodeCp932(GetParam().bytes), GetParam().text);
#ifndef _WIN32
    // On Linux the ANSI code page is CP932: whole-file decoding agrees.
    const ramus::DecodedText d = ramus::DecodeText(GetParam().bytes);
    EXPECT_EQ(d.encoding, ramus::TextEncoding::Ansi);
    EXPECT_EQ(d.text, GetParam().text);
#endif
}

INSTANTIATE_TEST_SUITE_P(AnsiCodePage, Cp932DecodeTest,
                         ::testing::Values(Cp932Case{"Japanese", "\x93\xFA\x96\x7B\x8C\xEA", u"日本語"},
                                           Cp932Case{"TrailBackslash",
                                                     "ch \x83\x5C\x95\x5C"
                                                     "a",
                                                     u"ch ソ表a"},
                                           Cp932Case{"HalfWidthKatakana", "\xB1\xB2\xB3\xDF", u"ｱｲｳﾟ"},
                                           // Lead bytes run from 81 to 9F and from E0 to FC, and
                                           // take trail bytes from the ASCII range too.
                                           Cp932Case{"HighLeadAsciiTrail", "\xFA\x40", u"ⅰ"},
                                           Cp932Case{"UserDefinedArea", "\xF0\x40", u"\uE000"},
                                           Cp932Case{"NecSpecial", "\x87\x40", u"①"},
                                           // Bytes that CP932 leaves unassigned, which the Windows
                                           // converter maps to stand-ins.
                                           Cp932Case{"UnassignedSingle",
                                                     "a\x80"
                                                     "b\xA0"
                                                     "c\xFD\xFE\xFF",
                                                     u"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD"},
                                           // A lead byte whose pair is unassigned or invalid
                                           // swallows nothing: the next byte is decoded on its own.
                                           Cp932Case{"UnassignedPairKeepsAsciiTrail", "\x85\x40", u"\uFFFD@"},
                                           Cp932Case{"UnassignedPairKeepsKatakanaTrail", "\x81\xAD", u"\uFFFDｭ"},
                                           Cp932Case{"InvalidTrail", "\x81\x7F", u"\uFFFD\x7F"},
                                           Cp932Case{"LeadAtEnd", "a\x82", u"a\uFFFD"},
                                           Cp932Case{"LeadBeforeBlank", "\x82 a", u"\uFFFD a"},
                                           Cp932Case{"LeadBeforeLineBreak", "\x82\r\nb", u"\uFFFD\r\nb"},
                                           Cp932Case{"UnassignedPairBeforePair", "\x85\x82\xA0", u"\uFFFDあ"},
                                           // Part of a UTF-8 mark is no mark: EF is no CP932 lead
                                           // byte and BB is a half-width katakana.
                                           Cp932Case{"Utf8MarkCut",
                                                     "\xEF\xBB"
                                                     "a",
                                                     u"\uFFFDｻa"}),
                         test_support::CaseName);

// Runs of ASCII are copied in blocks; a non-ASCII character at every
// position within and around a block must still come out in place.
TEST(DecodeText, NonAsciiAtEveryOffsetOfTheAsciiFastPath)
{
    for (std::size_t k = 0; k < 40; ++k) {
        const std::string pad(k, 'x');
        const std::u16string upad(k, u'x');
        EXPECT_EQ(ramus::DecodeText("\xEF\xBB\xBF" + pad + "\xE6\x97\xA5" + pad).text, upad + u"日" + upad) << k;
        EXPECT_EQ(DecodeCp932(pad + "\x93\xFA" + pad), upad + u"日" + upad) << k;
        EXPECT_EQ(ramus::EncodeUtf8(upad + u"é" + upad), pad + "\xC3\xA9" + pad) << k;
        EXPECT_EQ(EncodeCp932(upad + u"日" + upad), pad + "\x93\xFA" + pad) << k;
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
    const std::string bytes = ramus::EncodeUtf8(all);
    const ramus::DecodedText d = ramus::DecodeText("\xEF\xBB\xBF" + bytes);
    EXPECT_TRUE(d.text == all);  // not EXPECT_EQ: a failure would print megabytes
}

// --- encoding -----------------------------------------------------------------

struct EncodeCase {
    const char* name;
    std::u16string text;
    std::string bytes;
};

class EncodeUtf8Test : public ::testing::TestWithParam<EncodeCase> {};
class EncodeAnsiTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeUtf8Test, Encodes)
{
    EXPECT_EQ(ramus::EncodeUtf8(GetParam().text), GetParam().bytes);
}
TEST_P(EncodeAnsiTest, Encodes)
{
    EXPECT_EQ(EncodeCp932(GetParam().text), GetParam().bytes);
#ifndef _WIN32
    // On Linux the ANSI code page is CP932: the public encoder agrees.
    std::string out;
    ramus::AppendAnsi(out, GetParam().text);
    EXPECT_EQ(out, GetParam().bytes);
#endif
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
    test_support::CaseName);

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
                      // Characters that decode from bytes only as stand-ins
                      // or not at all are not written as those bytes.
                      EncodeCase{"StandIns", u"\u0080\uF8F0\uF8F3", "???"},
                      EncodeCase{"UserDefinedArea", u"\uE000", "\xF0\x40"},
                      EncodeCase{"MixedRuns", u"日a\U0001F600本",
                                 "\x93\xFA"
                                 "a?\x96\x7B"}),
    test_support::CaseName);

TEST(EncodeAnsi, RoundTripOfJapaneseText)
{
    const std::u16string text = u"ツリー線 ﾂﾘｰｾﾝ「枝」～１２３ ABC \\~";
    EXPECT_EQ(DecodeCp932(EncodeCp932(text)), text);
}

// --- names: UTF-8 with a surrogate escape ------------------------------------------

// Names are bytes on Linux: what is not UTF-8 decodes byte by byte to
// U+DC80..U+DCFF and encodes back, so that every name round-trips.
TEST(Utf8Escape, DecodesBytesThatAreNotUtf8ToLoneSurrogates)
{
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"a\x80"
         "b",
         u"a\xDC80"
         "b"},
        {"\x83\x5C\x95\x5C", u"\xDC83\\\xDC95\\"},  // Shift_JIS ソ表
        {"\xE6\x97", u"\xDCE6\xDC97"},              // cut short: each byte
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},    // an encoded surrogate
        {"\xFF\xE6\x97\xA5", u"\xDCFF日"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ramus::DecodeUtf8(c.bytes, ramus::Utf8Errors::Escape), c.text) << c.bytes;
        EXPECT_EQ(ramus::EncodeUtf8(c.text, ramus::Utf8Errors::Escape), c.bytes) << c.bytes;
    }
    // Contents keep one U+FFFD per ill-formed sequence and never write a
    // byte that is not UTF-8.
    EXPECT_EQ(ramus::DecodeUtf8("a\x80\xE6\x97"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(ramus::EncodeUtf8(u"\xDC80"), "\xEF\xBF\xBD");
    // Lone surrogates outside the escape range have no byte to stand for.
    EXPECT_EQ(ramus::EncodeUtf8(u"\xDC7F\xD800", ramus::Utf8Errors::Escape), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Escape, EveryShortByteStringRoundTrips)
{
    std::string bytes;
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            for (unsigned c : {0x00u, 0x41u, 0x80u, 0x9Fu, 0xA5u, 0xBFu, 0xC3u, 0xE6u, 0xF0u, 0xFFu}) {
                bytes = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                if (ramus::EncodeUtf8(ramus::DecodeUtf8(bytes, ramus::Utf8Errors::Escape), ramus::Utf8Errors::Escape) !=
                    bytes) {
                    ADD_FAILURE() << a << " " << b << " " << c;
                    return;
                }
            }
        }
    }
}

// --- line splitting -------------------------------------------------------------

struct LinesCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;
};

class ForEachLineTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ForEachLineTest, Splits)
{
    std::vector<std::u16string> lines;
    ramus::ForEachLine(GetParam().text, [&](std::u16string_view l) { lines.emplace_back(l); });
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
    test_support::CaseName);

// --- reading files ----------------------------------------------------------------

using ReadTextFileTest = TempFolder;

TEST_F(ReadTextFileTest, ReadsAndDecodes)
{
    Write(Path("a.txt"), "\xEF\xBB\xBFhq\r\n");
    ramus::DecodedText d;
    ASSERT_TRUE(ramus::ReadTextFile(Name("a.txt"), d));
    EXPECT_EQ(d.text, u"hq\r\n");
    EXPECT_EQ(d.encoding, ramus::TextEncoding::Utf8Bom);

    Write(Path("empty.txt"), "");
    ASSERT_TRUE(ramus::ReadTextFile(Name("empty.txt"), d));
    EXPECT_EQ(d.text, u"");
    EXPECT_EQ(d.encoding, ramus::TextEncoding::Ansi);
}

TEST_F(ReadTextFileTest, FailsWithoutTouchingTheResult)
{
    fs::create_directory(Path("folder"));
    for (const char* name : {"missing.txt", "folder"}) {
        ramus::DecodedText d{u"kept", ramus::TextEncoding::Utf16BE};
        EXPECT_FALSE(ramus::ReadTextFile(Name(name), d)) << name;
        EXPECT_EQ(d.text, u"kept") << name;
        EXPECT_EQ(d.encoding, ramus::TextEncoding::Utf16BE) << name;
    }
#ifndef _WIN32
    Write(Path("locked.txt"), "x");
    fs::permissions(Path("locked.txt"), fs::perms::owner_write);
    const std::u16string locked = Name("locked.txt");
    EXPECT_EQ(test_support::RunUnprivileged([&] {
                  ramus::DecodedText d{u"kept", ramus::TextEncoding::Utf16BE};
                  return ramus::ReadTextFile(locked, d) ? 1 : d.text == u"kept" ? 0 : 2;
              }),
              0);
#endif
}

// Every read leaves its reason: a file that is not there is told apart from
// one that is there but cannot be read, and a read that works clears it.
TEST_F(ReadTextFileTest, TellsWhyAReadFailed)
{
    Write(Path("a.txt"), "x");
    fs::create_directory(Path("folder"));
    struct Case {
        const char* name;
        std::u16string path;
        ramus::FileReadFailure why;
    };
    const Case cases[] = {
        {"missing file", Name("missing.txt"), ramus::FileReadFailure::Missing},
        {"missing folder on the way", Name("nofolder/a.txt"), ramus::FileReadFailure::Missing},
        {"a file where a folder should be", Name("a.txt/b.txt"), ramus::FileReadFailure::Missing},
        {"a folder", Name("folder"), ramus::FileReadFailure::NotAFile},
        {"a name holding NUL", Name("a") + u'\0' + u"b", ramus::FileReadFailure::Other},
        {"a readable file", Name("a.txt"), ramus::FileReadFailure::None},
    };
    for (const Case& c : cases) {
        ramus::DecodedText d;
        EXPECT_EQ(ramus::ReadTextFile(c.path, d), c.why == ramus::FileReadFailure::None) << c.name;
        EXPECT_EQ(ramus::LastFileReadFailure(), c.why) << c.name;
        (void)ramus::ReadTextFileStart(c.path, d, 16);
        EXPECT_EQ(ramus::LastFileReadFailure(), c.why) << c.name << ", its start";
        std::string bytes;
        (void)ramus::ReadWholeFile(c.path, bytes);
        EXPECT_EQ(ramus::LastFileReadFailure(), c.why) << c.name << ", its bytes";
    }
#ifndef _WIN32
    fs::permissions(Path("a.txt"), fs::perms::none);
    const std::u16string locked = Name("a.txt");
    EXPECT_EQ(test_support::RunUnprivileged([&] {
                  ramus::DecodedText d;
                  if (ramus::ReadTextFile(locked, d)) return 1;
                  return ramus::LastFileReadFailure() == ramus::FileReadFailure::Permission ? 0 : 2;
              }),
              0);
#endif
}

// Why FileThere said no: nothing there, or something that is no file.
TEST_F(ReadTextFileTest, WhyNoFileThere)
{
    Write(Path("a.txt"), "x");
    fs::create_directory(Path("folder"));
    EXPECT_EQ(ramus::WhyNoFileThere(Name("missing.txt")), ramus::FileReadFailure::Missing);
    EXPECT_EQ(ramus::WhyNoFileThere(Name("nofolder/a.txt")), ramus::FileReadFailure::Missing);
    EXPECT_EQ(ramus::WhyNoFileThere(Name("folder")), ramus::FileReadFailure::NotAFile);
    EXPECT_EQ(ramus::WhyNoFileThere(u""), ramus::FileReadFailure::Other);
}

// A sparse file of 64 GiB: its apparent size is never allocated, and it
// fails like an unreadable file instead of aborting.
TEST_F(ReadTextFileTest, AHugeFileFailsAndItsStartCanStillBeRead)
{
    Write(Path("huge.txt"), "hk 1\r\n");
    std::error_code ec;
    fs::resize_file(Path("huge.txt"), std::uintmax_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GiB here: " << ec.message();

    ramus::DecodedText d{u"kept", ramus::TextEncoding::Utf16BE};
    EXPECT_FALSE(ramus::ReadTextFile(Name("huge.txt"), d));
    EXPECT_EQ(d.text, u"kept");
    EXPECT_EQ(ramus::LastFileReadFailure(), ramus::FileReadFailure::TooLarge);

    ASSERT_TRUE(ramus::ReadTextFileStart(Name("huge.txt"), d, 4096));
    EXPECT_EQ(d.text.size(), 4096u);
    EXPECT_EQ(d.text.substr(0, 7), u"hk 1\r\n"s + u'\0');
}

// The bytes as they are: the byte-order mark, invalid sequences and a NUL
// kept; a file beyond the bound fails whole, and a failure leaves the
// caller's bytes alone.
TEST_F(ReadTextFileTest, ReadsTheWholeFilesBytesUndecoded)
{
    const std::string content = "\xEF\xBB\xBFhq\r\n\xFF\x80"s + '\0' + "x";
    Write(Path("a.txt"), content);
    std::string bytes = "kept";
    ASSERT_TRUE(ramus::ReadWholeFile(Name("a.txt"), bytes));
    EXPECT_EQ(bytes, content);

    bytes = "kept";
    EXPECT_FALSE(ramus::ReadWholeFile(Name("a.txt"), bytes, content.size() - 1));
    EXPECT_EQ(ramus::LastFileReadFailure(), ramus::FileReadFailure::TooLarge);
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(ramus::ReadWholeFile(Name("missing.txt"), bytes));
    EXPECT_EQ(bytes, "kept");
}

TEST_F(ReadTextFileTest, ReadsTheStartUpToItsBound)
{
    Write(Path("a.txt"), "abc" + std::string(100000, 'x'));
    ramus::DecodedText d;
    ASSERT_TRUE(ramus::ReadTextFileStart(Name("a.txt"), d, 5));
    EXPECT_EQ(d.text, u"abcxx");
    ASSERT_TRUE(ramus::ReadTextFileStart(Name("a.txt"), d, 1 << 20));
    EXPECT_EQ(d.text.size(), 100003u);
}

// --- replacing files ----------------------------------------------------------------

using ReplaceFileTest = TempFolder;

TEST_F(ReplaceFileTest, CreatesAndReplacesLeavingNoTemporary)
{
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), "first content, longer\r\n"));
    EXPECT_EQ(Read(Path("out.txt")), "first content, longer\r\n");
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(Read(Path("out.txt")), "hq\r\n");
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), ""));
    EXPECT_EQ(Read(Path("out.txt")), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

// A name of 255 bytes, the longest a folder entry may have: the temporary
// has a short name of its own, so the file is replaced, never deleted.
TEST_F(ReplaceFileTest, ANameAtTheLengthLimitIsReplaced)
{
    const std::string name = std::string(251, 'n') + ".TXT";
    for (const ramus::OnWriteFailure policy : {ramus::OnWriteFailure::RemoveFile, ramus::OnWriteFailure::KeepFile}) {
        Write(Path(name), "old");
        ASSERT_TRUE(ramus::ReplaceFileBytes(Name(name), "new", policy));
        EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::None);
        EXPECT_EQ(Read(Path(name)), "new");
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
    }
}

// A path beyond the classic 260 characters of Windows.
TEST_F(ReplaceFileTest, APathLongerThan260CharactersWorks)
{
    std::string folder;
    for (int k = 0; k < 6; ++k) folder += (k ? "/" : "") + std::string(60, static_cast<char>('a' + k));
    std::error_code ec;
    fs::create_directories(Path(folder), ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string file = folder + "/JWC_TEMP.TXT";
    const std::u16string name = Name(file);
    ASSERT_GT(name.size(), 400u);

    ASSERT_TRUE(ramus::ReplaceFileBytes(name, "first"));
    ASSERT_TRUE(ramus::ReplaceFileBytes(name, "hq\r\n"));
    EXPECT_TRUE(FileThere(name));
    ramus::DecodedText d;
    ASSERT_TRUE(ramus::ReadTextFile(name, d));
    EXPECT_EQ(d.text, u"hq\r\n");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"JWC_TEMP.TXT"});
    EXPECT_TRUE(FileErase(name));
    EXPECT_FALSE(FileThere(name));
}

TEST_F(ReplaceFileTest, FailsIntoAMissingFolder)
{
    EXPECT_FALSE(ramus::ReplaceFileBytes(Name("no-such-folder/out.txt"), "hq\r\n"));
    EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::Other);
    EXPECT_TRUE(Entries().empty());
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::None);
}

TEST_F(ReplaceFileTest, FailsOverAFolderAndKeepsIt)
{
    fs::create_directory(Path("out.txt"));
    Write(Path("out.txt/inner"), "x");
    EXPECT_FALSE(ramus::ReplaceFileBytes(Name("out.txt"), "hq\r\n"));
    EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::NotAFile);
    EXPECT_TRUE(fs::is_directory(Path("out.txt")));
    EXPECT_EQ(Read(Path("out.txt/inner")), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

#ifndef _WIN32

// A link is followed as a plain write would follow it: the file it names
// gets the content, and the link stays a link.
TEST_F(ReplaceFileTest, WritesThroughALinkKeepingIt)
{
    fs::create_directory(Path("elsewhere"));
    Write(Path("elsewhere/target.txt"), "old");
    fs::create_symlink(Path("elsewhere/target.txt"), Path("out.txt"));
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("out.txt")));
    EXPECT_EQ(Read(Path("elsewhere/target.txt")), "new");
    EXPECT_EQ(Entries("elsewhere"), std::vector<std::string>{"target.txt"});

    // A broken link names no file: the link itself gives way to one.
    fs::create_symlink(Path("missing.txt"), Path("broken.txt"));
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("broken.txt"), "new"));
    EXPECT_FALSE(fs::is_symlink(Path("broken.txt")));
    EXPECT_EQ(Read(Path("broken.txt")), "new");
}

TEST_F(ReplaceFileTest, KeepsThePermissionBits)
{
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
        Write(Path("out.txt"), "old");
        fs::permissions(Path("out.txt"), mode);
        ASSERT_TRUE(ramus::ReplaceFileBytes(Name("out.txt"), "new"));
        EXPECT_EQ(fs::status(Path("out.txt")).permissions(), mode) << static_cast<int>(mode);
        EXPECT_EQ(Read(Path("out.txt")), "new");
    }
}

// As a user whom permission bits bind (the suite runs as root in CI): what
// the folder and the file allow decides between the atomic replace, the
// write in place and a failure, and a failure treats the old file as the
// caller asked.
struct PermissionCase {
    const char* name;
    unsigned folderMode;
    int fileMode;  // -1: no file
    ramus::OnWriteFailure policy;
    bool written;
    ramus::FileWriteFailure why;
    const char* after;  // the file's content afterwards; nullptr: no file
};

class ReplaceFilePermissionTest : public TempFolder, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(ReplaceFilePermissionTest, AsAnUnprivilegedUser)
{
    const PermissionCase& c = GetParam();
    if (c.fileMode >= 0) {
        Write(Path("f.txt"), "old content");
        fs::permissions(Path("f.txt"), fs::perms(c.fileMode));
    }
    fs::permissions(dir_.Root(), fs::perms(c.folderMode));
    const std::u16string name = Name("f.txt");
    const int result = test_support::RunUnprivileged([&] {
        const bool ok = ramus::ReplaceFileBytes(name, "new", c.policy);
        return (ok ? 100 : 0) + static_cast<int>(ramus::LastFileWriteFailure());
    });
    fs::permissions(dir_.Root(), fs::perms::owner_all, fs::perm_options::add);

    ASSERT_GE(result, 0) << "the child could not run";
    EXPECT_EQ(result, (c.written ? 100 : 0) + static_cast<int>(c.why));
    if (c.after == nullptr) {
        EXPECT_FALSE(fs::exists(Path("f.txt")));
    } else {
        EXPECT_EQ(fs::status(Path("f.txt")).permissions(), fs::perms(c.fileMode));
        // A write-only file becomes readable to be read here (by a user
        // other than root).
        fs::permissions(Path("f.txt"), fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(Read(Path("f.txt")), c.after);
        EXPECT_EQ(Entries(), std::vector<std::string>{"f.txt"});  // no temporary left
    }
}

constexpr auto kRemove = ramus::OnWriteFailure::RemoveFile;
constexpr auto kKeep = ramus::OnWriteFailure::KeepFile;
constexpr auto kNone = ramus::FileWriteFailure::None;
constexpr auto kPermission = ramus::FileWriteFailure::Permission;

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFilePermissionTest,
                         ::testing::Values(
                             // The folder refuses a new entry, the file may be written: in place.
                             PermissionCase{"ReadOnlyFolderWritableFile", 0555, 0666, kRemove, true, kNone, "new"},
                             PermissionCase{"ReadOnlyFolderWritableFileKept", 0555, 0666, kKeep, true, kNone, "new"},
                             // A file that may be written but not read: its old content
                             // cannot be kept for a failure, and it is still written.
                             PermissionCase{"ReadOnlyFolderWriteOnlyFileKept", 0555, 0222, kKeep, true, kNone, "new"},
                             // Another's file in a sticky folder (as /tmp) may not be renamed over.
                             PermissionCase{"StickyFolderWritableFile", 01777, 0666, kRemove, true, kNone, "new"},
                             PermissionCase{"ReadOnlyFolderReadOnlyFile", 0555, 0444, kRemove, false, kPermission,
                                            "old content"},
                             // A read-only file is not replaced behind its back; removed only
                             // where the caller wants no stale content.
                             PermissionCase{"ReadOnlyFileRemoved", 0777, 0444, kRemove, false, kPermission, nullptr},
                             PermissionCase{"ReadOnlyFileKept", 0777, 0444, kKeep, false, kPermission, "old content"},
                             PermissionCase{"ReadOnlyFolderNoFile", 0555, -1, kRemove, false, kPermission, nullptr}),
                         test_support::CaseName);

// A write in place that fails midway (the file-size limit here) must not
// leave part of the new content: for a command list the file is emptied
// (the folder forbids removing it); what is kept is put back as it was.
TEST_F(ReplaceFileTest, AnInPlaceWriteFailingMidwayLeavesNoPartOfIt)
{
    const std::string big(20000, 'x');
    for (const ramus::OnWriteFailure policy : {kRemove, kKeep}) {
        fs::permissions(dir_.Root(), fs::perms::owner_all, fs::perm_options::add);
        Write(Path("f.txt"), "old content");
        fs::permissions(Path("f.txt"), fs::perms(0666));
        fs::permissions(dir_.Root(), fs::perms(0555));
        const std::u16string name = Name("f.txt");
        const int result = test_support::RunUnprivileged([&] {
            // Without SIGXFSZ ignored the limit would kill the process
            // instead of making the write fail with EFBIG.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
            const bool ok = ramus::ReplaceFileBytes(name, big, policy);
            return (ok ? 100 : 0) + static_cast<int>(ramus::LastFileWriteFailure());
        });
        EXPECT_EQ(result, static_cast<int>(ramus::FileWriteFailure::NoSpace));
        EXPECT_EQ(Read(Path("f.txt")), policy == kKeep ? "old content" : "");
    }
}

#else

// Windows has no permission bits; its read-only attribute forbids the write.
TEST_F(ReplaceFileTest, AReadOnlyFileIsNotReplaced)
{
    Write(Path("f.txt"), "old content");
    const std::wstring w = Path("f.txt").native();
    ASSERT_TRUE(SetFileAttributesW(w.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ramus::ReplaceFileBytes(Name("f.txt"), "new", ramus::OnWriteFailure::KeepFile));
    EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::Permission);
    EXPECT_EQ(Read(Path("f.txt")), "old content");
    SetFileAttributesW(w.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The replaced file keeps its attributes, as it keeps its permission bits
// elsewhere.
TEST_F(ReplaceFileTest, KeepsTheAttributes)
{
    Write(Path("f.txt"), "old");
    const std::wstring w = Path("f.txt").native();
    ASSERT_TRUE(SetFileAttributesW(w.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(ramus::ReplaceFileBytes(Name("f.txt"), "new"));
    EXPECT_EQ(Read(Path("f.txt")), "new");
    EXPECT_TRUE(GetFileAttributesW(w.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Entries(), std::vector<std::string>{"f.txt"});
}

// A file held open by another program without sharing: the read waits a
// little, then fails as in use, not as missing or forbidden.
TEST_F(ReadTextFileTest, AFileHeldWithoutSharingIsInUse)
{
    Write(Path("f.txt"), "hk 1");
    const std::wstring w = Path("f.txt").native();
    HANDLE held = CreateFileW(w.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ramus::DecodedText d;
    EXPECT_FALSE(ramus::ReadTextFile(Name("f.txt"), d));
    EXPECT_EQ(ramus::LastFileReadFailure(), ramus::FileReadFailure::InUse);
    CloseHandle(held);
    EXPECT_TRUE(ramus::ReadTextFile(Name("f.txt"), d));
    EXPECT_EQ(ramus::LastFileReadFailure(), ramus::FileReadFailure::None);
    EXPECT_EQ(d.text, u"hk 1");
}

// The file's identity on its volume: it changes when a rename puts another
// file in its place, and stays when the file is rewritten in place.
ULONGLONG FileIndexOf(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool got = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return got ? (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

// A scanner or an indexer holds the file for a moment without sharing it:
// the replace waits a little and then succeeds by the rename (a new file in
// its place, not the old one rewritten in place, which a power cut could
// leave half written); a file held for good fails in bounded time, as in
// use (not as one that may not be written).
TEST_F(ReplaceFileTest, WaitsBrieflyForAFileHeldOpen)
{
    Write(Path("f.txt"), "old");
    const std::wstring w = Path("f.txt").native();
    const ULONGLONG before = FileIndexOf(w);
    ASSERT_NE(before, 0u);
    HANDLE held = CreateFileW(w.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HANDLE release = CreateThread(
        nullptr, 0,
        [](void* h) -> DWORD {
            Sleep(150);
            CloseHandle(static_cast<HANDLE>(h));
            return 0;
        },
        held, 0, nullptr);
    ASSERT_NE(release, nullptr);
    EXPECT_TRUE(ramus::ReplaceFileBytes(Name("f.txt"), "new"));
    WaitForSingleObject(release, INFINITE);
    CloseHandle(release);
    EXPECT_EQ(Read(Path("f.txt")), "new");
    EXPECT_NE(FileIndexOf(w), before) << "rewritten in place instead of replaced by the rename";

    held = CreateFileW(w.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(ramus::ReplaceFileBytes(Name("f.txt"), "newer", ramus::OnWriteFailure::KeepFile));
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_EQ(ramus::LastFileWriteFailure(), ramus::FileWriteFailure::InUse);
    CloseHandle(held);
    EXPECT_EQ(Read(Path("f.txt")), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"f.txt"});
}

#endif

}  // namespace
