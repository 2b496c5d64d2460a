// The ANSI code page: the rules of the code page tables on a small made-up
// code page, and CP932 as both platforms decode and encode it, including one
// digest of the whole mapping that both builds must share.
#include "util/internal/AnsiCodePage.h"
#include "util/TextFile.h"
#include "util/internal/CodePageTable.h"

#include "support/Cp932.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using test_support::PrintTo;

using std::string_literals::operator""s;

using test_support::DecodeCp932;
using test_support::EncodeCp932;

// --- the table's rules, on a made-up code page --------------------------------

// Lead byte 81. The converter answers as real ones do: with stand-ins, with
// rejections, with two code units, with best fits, and for trail bytes
// below 40 too (which the table must never ask for).
class FakeConverter final : public ramus::text_detail::CodePageConverter {
public:
    explicit FakeConverter(int* encodeCalls) : encodeCalls_(encodeCalls) {}
    bool IsLead(unsigned char b) const override { return b == 0x81; }
    int Decode(const unsigned char* bytes, int length, char16_t* out) override
    {
        const unsigned key = length == 1 ? bytes[0] : bytes[0] * 256u + bytes[1];
        static const std::map<unsigned, std::u16string> decoded = {
            {0xA1, u"\uFF61"},        // a character
            {0x80, u"\u0080"},        // a C1 control: a stand-in
            {0xA0, u"\uF8F0"},        // a private-use single byte: a stand-in
            {0xFE, u"\u3042\u3044"},  // two code units
            {0xFF, u"\uFFFD"},        // the converter's own replacement
            {0x8130, u"\u4E00"},      // trail below 40
            {0x8140, u"\u3000"},      // a pair
            {0x8141, u"\uE000"},      // a private-use pair: a character
            {0x8142, u"\u0085"},      // a C1 control from a pair
            {0x8143, u"\u4E01"},      // characters the encoder gets wrong
            {0x8144, u"\u4E02"},      //
            {0x8145, u"\u4E03"},      //
        };
        const auto it = decoded.find(key);
        if (it == decoded.end()) return 0;
        for (std::size_t k = 0; k < it->second.size(); ++k) out[k] = it->second[k];
        return static_cast<int>(it->second.size());
    }
    int Encode(char16_t c, unsigned char* out) override
    {
        ++*encodeCalls_;
        static const std::map<char16_t, std::string> encoded = {
            {u'\uFF61', "\xA1"},          // right
            {u'\u3000', "\x81\x40"},      // right
            {u'\uE000', "\x81\x41"},      // right
            {u'\u00A5', "\x5C"},          // a best fit, from a character no byte decodes to
            {u'\u4E01', "\x81\x40"},      // bytes of another character
            {u'\u4E02', "\x81"},          // a lead byte alone
            {u'\u4E03', "\x81\x45\x81"},  // too long
        };
        const auto it = encoded.find(c);
        if (it == encoded.end()) return 0;
        for (std::size_t k = 0; k < it->second.size(); ++k) out[k] = static_cast<unsigned char>(it->second[k]);
        return static_cast<int>(it->second.size());
    }

private:
    int* encodeCalls_;
};

struct TableCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class CodePageTableDecodeTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CodePageTableDecodeTest, Decodes)
{
    int encodeCalls = 0;
    const ramus::text_detail::CodePageTable table(std::make_unique<FakeConverter>(&encodeCalls));
    EXPECT_EQ(table.Decode(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    MadeUpCodePage, CodePageTableDecodeTest,
    ::testing::Values(TableCase{"Single",
                                "a\xA1"
                                "b",
                                u"a\uFF61b"},
                      TableCase{"Pair", "\x81\x40", u"\u3000"},
                      TableCase{"PrivateUsePairIsACharacter", "\x81\x41", u"\uE000"},
                      TableCase{"StandInsAreNoMapping", "\x80\xA0\xFF", u"\uFFFD\uFFFD\uFFFD"},
                      TableCase{"RejectedOrTwoUnits", "\xFD\xFE", u"\uFFFD\uFFFD"},
                      TableCase{"C1ControlFromAPairIsNoMapping", "\x81\x42", u"\uFFFDB"},
                      // A trail byte below 40 is never part of a character,
                      // whatever the converter says.
                      TableCase{"TrailBelow40", "\x81\x30", u"\uFFFD0"},
                      TableCase{"UnmappedPairResumesAtTheNextByte", "\x81\x81\x40", u"\uFFFD\u3000"},
                      TableCase{"LeadAtEnd", "\x81", u"\uFFFD"}, TableCase{"Nul", "\0\x81\0"s, u"\0\uFFFD\0"s}),
    test_support::CaseName);

TEST(CodePageTable, WritesOnlyBytesThatDecodeBackAndFillsTheEncodingOnFirstNeed)
{
    int encodeCalls = 0;
    const ramus::text_detail::CodePageTable table(std::make_unique<FakeConverter>(&encodeCalls));
    EXPECT_EQ(table.Decode("\x81\x40"), u"\u3000");
    EXPECT_EQ(encodeCalls, 0);

    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"a\uFF61\u3000\uE000", "a\xA1\x81\x40\x81\x41"},
        {u"\u00A5", "?"},         // a best fit
        {u"\u4E01", "?"},         // the bytes of another character
        {u"\u4E02\u4E03", "??"},  // not a whole character's bytes
        {u"\u0080\uF8F0", "??"},  // stand-ins
        {u"\U0001F600\xD800", "??"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        table.Append(out, c.text);
        EXPECT_EQ(out, "x" + c.bytes);
    }
    // Only characters that some bytes decode to are asked for, once each.
    EXPECT_EQ(encodeCalls, 6);
}

// --- CP932 on both platforms ------------------------------------------------------

class Cp932Test : public ::testing::TestWithParam<TableCase> {};

TEST_P(Cp932Test, DecodesAndEncodes)
{
    const TableCase& c = GetParam();
    EXPECT_EQ(DecodeCp932(c.bytes), c.text);
    EXPECT_EQ(EncodeCp932(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Cp932Test,
                         ::testing::Values(
                             // The first and last lead byte of both ranges of lead bytes.
                             TableCase{"FirstLead", "\x81\x40", u"\u3000"},
                             TableCase{"LastLeadOfFirstRange", "\x9F\x40", u"檗"},
                             TableCase{"FirstLeadOfSecondRange", "\xE0\x40", u"漾"},
                             TableCase{"LastLeadOfSecondRange", "\xFC\x40", u"髜"},
                             TableCase{"LastTrails", "\x9F\x7E\x9F\x80\x9F\xFC\xFC\x4B", u"毯麾滌黑"},
                             // Characters with more than one byte form are written in one of them.
                             TableCase{"DuplicatesNecRow13", "\x81\xE0\x81\xE6\x81\xCA", u"≒∵￢"},
                             TableCase{"DuplicatesIbmExtensions", "\xFA\x40\xFA\x5C", u"ⅰ纊"},
                             // What the bytes of the look-alikes decode to is written in them.
                             TableCase{"LookAlikes", "\x81\x5C\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92",
                                       u"\u2015\uFF5E\u2225\uFF0D\uFFE0\uFFE1"}),
                         test_support::CaseName);

// Bytes whose pair maps to nothing: one U+FFFD for the lead byte, and the
// next byte is read afresh (it may start a character).
class Cp932DecodeOnlyTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(Cp932DecodeOnlyTest, Decodes)
{
    EXPECT_EQ(DecodeCp932(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Unmapped, Cp932DecodeOnlyTest,
                         ::testing::Values(TableCase{"UnmappedPairBeforeAPair", "\x85\x82\x71", u"\uFFFDＲ"},
                                           TableCase{"UnmappedPairInTheLastRow", "\xFC\x4C", u"\uFFFDL"},
                                           TableCase{"PastTheLastKanji", "\xEA\xA5", u"\uFFFD\uFF65"},
                                           TableCase{"LeadBeforeAQuote", "\x82\"a", u"\uFFFD\"a"}),
                         test_support::CaseName);

// Characters that CP932 has only as other characters (a yen sign or an
// overline for 5C and 7E, full-width forms, similar dashes) are "?": their
// bytes would decode to something else.
TEST(Cp932, CharactersWhoseBytesDecodeToOthersAreQuestionMarks)
{
    const char16_t lookAlikes[] = {u'\u00A5', u'\u203E', u'\u00A2', u'\u00A3', u'\u00AC',
                                   u'\u2014', u'\u2016', u'\u2212', u'\u301C'};
    for (char16_t c : lookAlikes) EXPECT_EQ(EncodeCp932(std::u16string(1, c) + u"a"), "?a") << std::hex << +c;
}

// Every character is written as "?" or as bytes that decode back to it; and
// every character that some bytes decode to is written as bytes.
TEST(Cp932, EveryCharacterIsWrittenAsBytesThatDecodeBackOrAsAQuestionMark)
{
    std::vector<bool> decodable(0x10000, false);
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        for (unsigned trail = 0x40; trail < 0x100; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = DecodeCp932(pair);
            if (text.size() == 1 && text[0] != u'\uFFFD') decodable[text[0]] = true;
        }
        const std::u16string single = DecodeCp932(std::string(1, static_cast<char>(lead)));
        if (single[0] != u'\uFFFD') decodable[single[0]] = true;
    }
    int failures = 0;
    for (unsigned u = 0x80; u < 0x10000 && failures < 10; ++u) {
        const std::u16string c(1, static_cast<char16_t>(u));
        const std::string bytes = EncodeCp932(c);
        const bool ok = decodable[u] ? bytes != "?" && DecodeCp932(bytes) == c : bytes == "?";
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "U+" << std::hex << u << " is written as " << bytes.size() << " bytes";
        }
    }
}

// One digest of everything the codec does with one and two bytes and with
// every code unit: the same on both platforms, so the two builds keep one
// contract (a change of it shows here on both).
TEST(Cp932, WholeMappingIsTheSameOnBothPlatforms)
{
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    auto mix = [&h](unsigned v) {
        h ^= v;
        h *= 0x100000001b3ull;
    };
    for (unsigned first = 0; first < 0x100; ++first) {
        for (unsigned second = 0; second <= 0x100; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second < 0x100) bytes.push_back(static_cast<char>(second));
            for (char16_t c : DecodeCp932(bytes)) mix(c);
            mix(0x10000);
        }
    }
    for (unsigned u = 0; u < 0x10000; ++u) {
        for (char b : EncodeCp932(std::u16string(1, static_cast<char16_t>(u)))) mix(static_cast<unsigned char>(b));
        mix(0x100);
    }
    EXPECT_EQ(h, 0xdda55772f1770c42ull);
}

// The encoding table is filled on first need, which may come from several
// threads at once: filled once, and every thread writes the same bytes.
TEST(CodePageTable, FirstEncodingFromSeveralThreadsAtOnce)
{
    int encodeCalls = 0;
    const ramus::text_detail::CodePageTable table(std::make_unique<FakeConverter>(&encodeCalls));
    const std::u16string text = u"a\uFF61\u3000\u00A5";
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (std::string& r : results) threads.emplace_back([&r, &table, &text] { table.Append(r, text); });
    for (std::thread& t : threads) t.join();
    for (const std::string& r : results) EXPECT_EQ(r, "a\xA1\x81\x40?");
    EXPECT_EQ(encodeCalls, 6);
}

}  // namespace
