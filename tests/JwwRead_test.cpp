// The temp-file reader: loading and encodings, the tokenizer, the order in
// which a line's first token is tested, and the settings, name, attribute,
// entity-flag and indicated-point records.
#include "jww/JwwGaibu.h"
#include "jww/internal/LineTokenizer.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/NamedCases.h"
#include "support/TempDir.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_support::PrintTo;

using namespace std::string_view_literals;
using A = TJGdataInternals;
using Tokens = std::vector<std::u16string>;

// The tokens that the reader makes of one line; none when it ignores the line.
Tokens Split(LineTokenizer& tokenizer, std::u16string_view line)
{
    // Each token is copied into a string of its own, so the result stays valid when the caller
    // feeds the same tokenizer the next line. An ignored line and a line without tokens both come
    // back as an empty list.
    Tokens tokens;
    if (!tokenizer.Tokenize(line)) return tokens;
    for (std::int32_t k = 0; k < tokenizer.Count(); ++k) tokens.emplace_back(tokenizer.Text(k));
    return tokens;
}

// Feeds the lines in the given order to one object, bypassing the file and its decoding. State
// that one line sets, such as a running curve or a pending point number, is therefore in force for
// the lines after it.
void Read(TJGdata& jg, std::initializer_list<std::u16string_view> lines)
{
    for (const std::u16string_view line : lines) A::ReadTempLine(jg, line);
}

// ---------------------------------------------------------------------------
// Tokenizer
// ---------------------------------------------------------------------------

struct TokenCase {
    const char* name;
    std::u16string_view line;
    // Must stay empty for ignored lines, because Split returns an empty list when Tokenize refuses
    // a line.
    Tokens expected;  // empty: the line is ignored
};

// The test and its table are tied together by this fixture; the random-line tests below use the
// same suite name but plain TEST, so they run once and take no parameter.
class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, SplitsAsTheHostWrites)
{
    // Reuse also shows that nothing of the previous line, such as a stopped split or its copied
    // text, leaks into the next one.
    LineTokenizer tokenizer;  // one for every line, as in a read
    EXPECT_EQ(Split(tokenizer, GetParam().line), GetParam().expected);
}

// A separator closes a token and opens an empty one, but does nothing while the current token is
// still empty. So in "hk 2.5" followed by three blanks and a tab, the first blank opens token 2
// and the rest change nothing, leaving three tokens. The literal with \x1F is written in two parts
// because a hex escape takes every hex digit after it and would swallow the "b". Codes below the
// blank are dropped; 0x7F is kept.
const TokenCase kTokenCases[] = {
    {"BlankSeparates", u"hk 2.5", {u"hk", u"2.5"}},
    {"TrailingBlankOpensOneEmptyToken", u"hk 2.5 ", {u"hk", u"2.5", u""}},
    {"TrailingBlanksOpenOnlyOne", u"hk 2.5   \t", {u"hk", u"2.5", u""}},
    {"LeadingAndRepeatedSeparatorsOpenNothing", u"  \t a  \t  b", {u"a", u"b"}},
    {"TabSeparatesLikeABlank", u"a\tb", {u"a", u"b"}},
    {"QuoteStopsSplittingAndIsDropped", u"ch 0 0 1 0 \"Hello  World", {u"ch", u"0", u"0", u"1", u"0", u"Hello  World"}},
    {"OnlyTheFirstQuoteIsDropped", u"a \"b \"c\"", {u"a", u"b \"c\""}},
    {"QuoteInsideToken0", u"cn\"$ＭＳ ゴシック", {u"cn$ＭＳ ゴシック"}},
    {"EqualsIsKeptAndStopsSplitting", u"file=C:\\Drawings\\plan a.dat", {u"file=C:\\Drawings\\plan a.dat"}},
    {"EqualsAfterASeparator", u"x =a b", {u"x", u"=a b"}},
    {"ControlCharactersDropped",
     u"a\x01\x1F"
     u"b c\x7F",
     {u"ab", u"c\x7F"}},
    {"TabDroppedAfterSplittingStopped", u"\"a\tb c", {u"ab c"}},
    {"BlankKeptAfterSplittingStopped", u"\" a", {u" a"}},
    {"IdeographicSpaceSeparatesNothing", u"a\u3000b", {u"a\u3000b"}},
    {"HalfWidthKatakanaKept", u"BL 1 2 \uFF71\uFF72 \uFF73", {u"BL", u"1", u"2", u"\uFF71\uFF72", u"\uFF73"}},
    {"SurrogatePairKept", u"x \U0002000B", {u"x", u"\U0002000B"}},
    {"LoneSurrogateKept", u"x \xD800", {u"x", u"\xD800"}},
    {"EmptyLineIgnored", u"", {}},
    {"BlanksAndTabsOnlyIgnored", u"  \t  ", {}},
    {"ControlCharactersOnlyIgnored", u"\x01\x02 \x03", {}},
    {"LoneQuoteIgnored", u"\"", {}},
    {"QuoteAfterBlanksIgnored", u"   \"", {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, Tokenizer, ::testing::ValuesIn(kTokenCases), test_support::CaseName);

// The tokenizer's rules written out one character at a time, as a
// reference for lines of every mixture of special characters.
Tokens ReferenceTokens(std::u16string_view line)
{
    // The list starts with one open, empty token, and characters go to the last token in it. If
    // that first token is still empty at the end, the line counts as ignored.
    Tokens tokens(1);
    bool splitting = true;
    for (const char16_t c : line) {
        // Tested before the separators, so 0x7F and everything above it are plain text whether or
        // not the line is still being split. That covers the ideographic space and lone
        // surrogates.
        if (c >= 0x7F) {
            tokens.back() += c;
        } else if (splitting && c == u'"') {
            // The quote itself is not stored. With splitting off, a later quote misses this branch
            // and is kept as text by the last one, so a "b "c" gives the tokens a and b "c".
            splitting = false;
        } else if (splitting && c == u'=') {
            // Unlike the quote, the equals sign stays in the token: in "x =a b" the second token
            // is "=a b".
            tokens.back() += c;
            splitting = false;
        } else if (splitting && (c == u' ' || c == u'\t')) {
            // Leading and repeated separators end here. The test comes before the limit below, so
            // a blank in front of an empty token 399 is skipped and does not end the line.
            if (tokens.back().empty()) continue;
            // With 400 tokens open, the separator that closes the last one ends the whole line,
            // including any quote that would have followed it.
            if (tokens.size() == 400) break;
            tokens.emplace_back();
        } else if (c >= u' ') {
            // Takes ordinary characters and, once splitting has stopped, also blanks, quotes and
            // equals signs. A tab is below the blank, so after a quote it falls through and is
            // dropped: "a, tab, b c gives the single token "ab c".
            tokens.back() += c;
        }
    }
    // No later token can open while token 0 is empty, so an empty token 0 means that the line held
    // nothing but separators, control characters or a quote.
    if (tokens[0].empty()) tokens.clear();
    return tokens;
}

TEST(Tokenizer, AgreesWithTheRulesOnMixedLines)
{
    // Blanks are repeated (0x20 is one too) so that tokens stay short. 0x21, 0x3C and 0x3E are
    // neighbours of the blank, the quote and the equals sign. 0x8020, 0x0120 and 0x8022 have the
    // low byte of a blank or a quote, which catches a comparison that looks at single bytes
    // instead of whole code units.
    const char16_t alphabet[] = {u'a',      u'1',      u'.',      u' ',      u' ',      u'\t',     u'"',    u'=',
                                 u'\x01',   u'\x1F',   u'\x7F',   u'\x20',   u'\x21',   u'\x3C',   u'\x3E', u'\u3000',
                                 u'\uFF71', u'\xD800', u'\x8000', u'\x8020', u'\x8022', u'\xFFFF', u'\xA0', u'\x0120'};
    // The fixed seed repeats the same lines on each run. The engine's output is set by the
    // standard and is reduced with % instead of a distribution, so the number printed on failure
    // points to the same line with any standard library.
    std::mt19937 random(11);
    LineTokenizer tokenizer;  // one for every line, as in a read
    for (int k = 0; k < 20000; ++k) {
        // Lengths run from 0 to 40, so empty lines are covered. The blanks are placeholders that
        // the next statement overwrites.
        std::u16string line(random() % 41, u' ');
        for (char16_t& c : line) c = alphabet[random() % std::size(alphabet)];
        // Stops at the first difference, because one broken rule would otherwise report thousands
        // of lines.
        ASSERT_EQ(Split(tokenizer, line), ReferenceTokens(line)) << k;
    }
}

// Lines of ordinary characters between blanks and tabs are split without
// copying; long ones cross many blocks of eight code units, and a single
// special character anywhere (here the last one in the alphabet) sends the
// whole line to the copying path.
TEST(Tokenizer, AgreesWithTheRulesOnLongPlainLines)
{
    // Leaves out the quote, the equals sign and the control characters other than tab. Lines made
    // from it alone therefore stay on the path without copying.
    const char16_t alphabet[] = {u'a',    u'1',    u'.',      u'-',      u' ',      u' ',      u' ',     u'\t',
                                 u'\x7F', u'\x21', u'\u3000', u'\xD800', u'\xFFFF', u'\x8020', u'\x0120'};
    const char16_t specials[] = {u'"', u'=', u'\x01', u'\x1F'};
    std::mt19937 random(12);
    LineTokenizer tokenizer;  // one for every line, as in a read
    for (int k = 0; k < 20000; ++k) {
        // Up to 199 code units, hence up to 24 full blocks of eight and a remainder. The lengths
        // vary so that the remainder takes every size from 0 to 7.
        std::u16string line(random() % 200, u' ');
        for (char16_t& c : line) c = alphabet[random() % std::size(alphabet)];
        // Odd rounds overwrite one position with a special character, so the two paths alternate
        // on the same tokenizer. An empty line is skipped because it has no position and % 0 is
        // undefined.
        if (k % 2 == 1 && !line.empty()) line[random() % line.size()] = specials[random() % std::size(specials)];
        ASSERT_EQ(Split(tokenizer, line), ReferenceTokens(line)) << k;
    }
}

TEST(TokenizerLimit, StopsAtTheFourHundredthToken)
{
    std::u16string line = u"t";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    // Adds 499 one-letter tokens to token 0, a hundred more than can be kept. The letter follows
    // from the token's number, which lets the check below tell which token ended up last.
    for (int k = 1; k < 500; ++k) line += u" " + std::u16string(1, u'a' + k % 26);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    LineTokenizer tokenizer;  // one for every line, as in a read
    const Tokens tokens = Split(tokenizer, line);
    ASSERT_EQ(tokens.size(), 400u);
    // 399 % 26 is 9, so the last token must be "j". Another letter would mean that later tokens
    // had overwritten the last slot.
    EXPECT_EQ(tokens[399], std::u16string(1, u'a' + 399 % 26));
}

TEST(TokenizerLimit, RestAfterToken399IsIgnoredEvenAfterAQuote)
{
    // The separator that ends token 399 ends the line: a quote after it has
    // no effect and no empty 401st token is opened.
    std::u16string line = u"t";
    // Makes exactly 400 tokens: "t" is token 0 and the last "v" is token 399, still open at the
    // end of the string. Each check below appends something different to that open token.
    for (int k = 1; k < 400; ++k) line += u" v";
    LineTokenizer tokenizer;  // one for every line, as in a read
    EXPECT_EQ(Split(tokenizer, line + u" \"x y").size(), 400u);
    EXPECT_EQ(Split(tokenizer, line + u" ").size(), 400u);
    // A quote inside token 399 still keeps the blanks that follow it.
    EXPECT_EQ(Split(tokenizer, line + u"\"x y").back(), u"vx y");
}

TEST(TokenizerLimit, HrgbWithMoreValuesThanTheTableStoresTheFirst356)
{
    std::u16string line = u"hrgb";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    // Odd values are 7 and even ones 8. Value k belongs in RGB[k - 1], so an offset of one would
    // swap the two numbers in the checks.
    for (int k = 1; k <= 450; ++k) line += u" " + std::u16string(k % 2 ? u"7" : u"8");
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    TJGdata jg;
    // The value -1 is not in the line, so an entry that the record failed to write shows up as -1.
    jg.RGB.fill(-1);
    A::ReadTempLine(jg, line);
    EXPECT_EQ(jg.RGB[0], 7);
    EXPECT_EQ(jg.RGB[1], 8);
    // The last entry takes value 356, an even one, hence 8. The tokenizer keeps 400 tokens, which
    // leaves 399 values after the keyword, still more than the 356 that are stored.
    EXPECT_EQ(jg.RGB[355], 8);
}

// Input that no host writes must still read in linear time and bounded memory.
TEST(MalformedInput, HugeLinesAndNumbersReadSafely)
{
    TJGdata jg;
    std::u16string manyTokens = u"hrgb";
    // Both limits apply here: the tokenizer stops at 400 tokens, and the record stores no more
    // than its table takes.
    for (int k = 0; k < 100000; ++k) manyTokens += u" 3";
    A::ReadTempLine(jg, manyTokens);
    EXPECT_EQ(jg.RGB[355], 3);

    // 50 million code units: one token, and blanks around two short ones.
    const std::u16string oneToken(50'000'000, u'x');
    A::ReadTempLine(jg, oneToken);
    std::u16string blanks(50'000'000, u' ');
    // The tokens lie far from both ends, so the reader must cross long runs of blanks before,
    // between and after them without opening empty tokens on the way.
    blanks[1000] = u'b';
    blanks[49'999'000] = u'z';
    blanks[49'999'001] = u'1';
    A::ReadTempLine(jg, blanks);
    // A token 0 of "z1" would have set flag 1, so the zero shows that "b" was found first.
    EXPECT_EQ(A::Working(jg).Attr, 0);  // "b" and "z1" are two tokens, no flag record
    EXPECT_EQ(jg.EntN, 0);

    // Exponents beyond any double, NaN-like words and signs alone.
    Read(jg, {u"ci 1e5000 -1e-5000 1e99999999999999999999", u"hk 1e400", u"sl nan inf -inf 1e309", u"hp5 1e999 -"});
    // Checks that the records are stored by their token count whatever their numbers are worth.
    // "ci" with three values is a circle, "sl" with four is a solid, and "hp5" with two is an
    // indicated point; the values read are left unchecked.
    EXPECT_EQ(jg.EntCircN, 1);
    EXPECT_EQ(jg.EntSld2N, 1);
    EXPECT_EQ(jg.IPointN, 1);
    // The circle and the solid. The axis angle is a setting, and an indicated point has its own
    // counter.
    EXPECT_EQ(jg.EntN, 2);
}

// ---------------------------------------------------------------------------
// Records: every case reads some lines into a new object and checks it.
// ---------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    // The views do not own their text, so they must refer to string literals, which outlive the
    // table.
    std::vector<std::u16string_view> lines;
    // Takes a lambda or a plain function, so the cases whose lines are ignored can all share
    // ExpectUntouched.
    std::function<void(const TJGdata&)> check;
};

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, ReadByTheirKeyword)
{
    // A new object for each case: the first-record captures and the running curve would otherwise
    // carry over from the case before.
    TJGdata jg;
    for (const std::u16string_view line : GetParam().lines) A::ReadTempLine(jg, line);
    GetParam().check(jg);
}

// Nothing stored and no setting changed from the defaults that the cases touch.
void ExpectUntouched(const TJGdata& j)
{
    // The entity count is part of the check because a settings line with the wrong number of
    // tokens may still be read as a coordinate line.
    EXPECT_EQ(j.EntN, 0);
    EXPECT_EQ(j.Jikukaku, 0.0);
    EXPECT_EQ(j.AreaX1, 0.0);
    EXPECT_EQ(j.AreaY2, 0.0);
    EXPECT_EQ(j.ZumenXsize, 1189.0);
    EXPECT_EQ(j.LGrpScale[0], 1.0);
    // Text kinds are counted from 1, unlike the layer groups and colours, whose tables start at 0.
    EXPECT_EQ(j.Mojisyu[1].MjsW, 3.0);
    EXPECT_EQ(j.Mojisyu[1].MjsC, 2);
    EXPECT_EQ(j.RGB[0], 0);
    EXPECT_EQ(j.IPointN, 0);
}

void ExpectOneLine(const TJGdata& j, double x1, double y1, double x2, double y2)
{
    // A fatal check leaves this helper, not the calling test. It keeps the lines below from
    // indexing an empty table.
    ASSERT_EQ(j.EntN, 1);
    ASSERT_EQ(j.EntLineN, 1);
    // Kind 1 is a line. EntNo lists the entities of all kinds in one table, while EntLine holds
    // lines alone.
    EXPECT_EQ(j.EntNo[0].yn, 1);
    EXPECT_EQ(j.EntLine[0].x1, x1);
    EXPECT_EQ(j.EntLine[0].y1, y1);
    EXPECT_EQ(j.EntLine[0].x2, x2);
    EXPECT_EQ(j.EntLine[0].y2, y2);
}

// A settings row takes a line only with enough values: 16 for "hs", 10 for the text kinds and 8
// for "hrgb"; with fewer the defaults stay. The file name is everything from the sixth character
// of token 0, wherever "file" was found in it, so "xfile=abc" gives "=abc". The equals sign stops
// splitting, which keeps the blanks of a path.
const RecordCase kSettingCases[] = {
    {"FileName",
     {u"file=C:\\Drawings\\plan a.dat"},
     [](const TJGdata& j) { EXPECT_EQ(j.ZumenFile, u"C:\\Drawings\\plan a.dat"); }},
    {"FileNameFoundInsideToken0", {u"xfile=abc"}, [](const TJGdata& j) { EXPECT_EQ(j.ZumenFile, u"=abc"); }},
    {"FileNameWithJapanese",
     {u"file=C:\\図面\\一階 平面.jww"},
     [](const TJGdata& j) { EXPECT_EQ(j.ZumenFile, u"C:\\図面\\一階 平面.jww"); }},
    {"AxisAngle", {u"hk 2.5"}, [](const TJGdata& j) { EXPECT_EQ(j.Jikukaku, 2.5); }},
    {"AxisAngleWithTrailingBlank", {u"hk 2.5 "}, [](const TJGdata& j) { EXPECT_EQ(j.Jikukaku, 2.5); }},
    {"AxisAngleAloneIgnored", {u"hk"}, ExpectUntouched},
    {"KeywordsAreCaseSensitive", {u"HK 2.5", u"Hzs 1 2"}, ExpectUntouched},
    {"LayerGroupScales",
     {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
     [](const TJGdata& j) {
         // The first value goes to group 0, so value k + 1 is expected at index k.
         for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(j.LGrpScale[k], double(k + 1));
     }},
    {"LayerGroupScalesFifteenValuesIgnored", {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"}, ExpectUntouched},
    {"PaperSize",
     {u"hzs 420 297"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.ZumenXsize, 420.0);
         EXPECT_EQ(j.ZumenYsize, 297.0);
     }},
    {"TextKinds",
     {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20", u"hcd 0.1 0 0 0 0 0 0 0 0 1.5",
      u"hcc 1 2 3 4 5 6 7 8 9 x"},
     [](const TJGdata& j) {
         // Ten values fill kinds 1 to 10, so the first and the last are enough to show that the
         // row neither starts at index 0 nor stops short. Each of the four keywords fills another
         // field of the same kinds.
         EXPECT_EQ(j.Mojisyu[1].MjsW, 1.0);
         EXPECT_EQ(j.Mojisyu[10].MjsW, 10.0);
         EXPECT_EQ(j.Mojisyu[1].MjsH, 11.0);
         EXPECT_EQ(j.Mojisyu[10].MjsH, 20.0);
         EXPECT_EQ(j.Mojisyu[1].MjsD, 0.1);
         EXPECT_EQ(j.Mojisyu[10].MjsD, 1.5);
         EXPECT_EQ(j.Mojisyu[9].MjsC, 9);
         EXPECT_EQ(j.Mojisyu[10].MjsC, 0);  // not a number
     }},
    {"TextKindsNineValuesIgnored", {u"hcw 1 2 3 4 5 6 7 8 9"}, ExpectUntouched},
    {"DrawingSizeFlag", {u"bz"}, [](const TJGdata& j) { EXPECT_TRUE(j.Zusun); }},
    {"DrawingSizeFlagAnyTokens",
     {u"bz 1 2 3"},
     [](const TJGdata& j) {
         EXPECT_TRUE(j.Zusun);
         // Four tokens would make a coordinate line, but the "bz" row accepts any count and takes
         // the line first.
         EXPECT_EQ(j.EntN, 0);
     }},
    {"DrawingArea",
     {u"hn -10 -20 300 200"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.AreaX1, -10.0);
         EXPECT_EQ(j.AreaY1, -20.0);
         EXPECT_EQ(j.AreaX2, 300.0);
         EXPECT_EQ(j.AreaY2, 200.0);
     }},
    // Four tokens do not make an area: token 0 reads as 0 in a coordinate line.
    {"DrawingAreaThreeValuesIsACoordinateLine",
     {u"hn 0 0 100"},
     [](const TJGdata& j) {
         // The tokens "hn", 0, 0 and 100 become x1, y1, x2 and y2, so the 100 ends up as the end
         // point's y and the area stays unset.
         EXPECT_EQ(j.AreaY2, 0.0);
         ExpectOneLine(j, 0, 0, 0, 100);
     }},
    {"ColourTableEightValues",
     {u"hrgb 1 2 3 4 5 6 7 8"},
     [](const TJGdata& j) {
         // Eight is the smallest count that the row accepts, so this case and the seven-value one
         // below mark the limit from both sides.
         for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(j.RGB[k], int(k + 1));
         EXPECT_EQ(j.RGB[8], 0);
     }},
    {"ColourTableSevenValuesIgnored", {u"hrgb 1 2 3 4 5 6 7"}, ExpectUntouched},
    // A shorter second line overwrites only as many entries as it has values.
    {"ColourTableShorterSecondLineKeepsTheRest",
     {u"hrgb 11 12 13 14 15 16 17 18 19 20 21", u"hrgb 1 2 3 4 5 6 7 8"},
     [](const TJGdata& j) {
         for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(j.RGB[k], int(k + 1)) << k;
         // The first line filled entries 0 to 10 with 11 to 21. The second rewrote 0 to 7, so 8 to
         // 10 still hold 19, 20 and 21, and entry 11 was not reached by either.
         EXPECT_EQ(j.RGB[8], 19);
         EXPECT_EQ(j.RGB[9], 20);
         EXPECT_EQ(j.RGB[10], 21);
         EXPECT_EQ(j.RGB[11], 0);
     }},
    {"LaterRecordOverwrites", {u"hk 1", u"hk 2"}, [](const TJGdata& j) { EXPECT_EQ(j.Jikukaku, 2.0); }},
};

INSTANTIATE_TEST_SUITE_P(Settings, Records, ::testing::ValuesIn(kSettingCases), test_support::CaseName);

// A group or layer is one hex digit after the keyword, and an optional second token is its state.
// A name is the rest of token 0 with the later tokens joined on by one blank each. "lgnFirst
// floor" therefore loses a blank, "lyn Walls" keeps its leading one, and a trailing tab adds one
// through its empty token.
const RecordCase kLayerCases[] = {
    {"GroupHexDigitAndState",
     {u"lgA 2"},
     [](const TJGdata& j) {
         EXPECT_EQ(A::Working(j).LGrp, 10);
         EXPECT_EQ(j.LGrpStat[10], 2);
         EXPECT_EQ(j.CurLGrp, 10);
         // The flag is true until the first group line, which is copied to CurLGrp. Once it is
         // cleared, later group lines change the working group alone.
         EXPECT_FALSE(A::Working(j).FlgLGrp);
     }},
    {"GroupLowerCaseDigit", {u"lgf"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).LGrp, 15); }},
    {"GroupOnlyFirstCharacterCounts", {u"lg12"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).LGrp, 1); }},
    {"GroupNotADigit",
     {u"lg5", u"lgG 3"},
     [](const TJGdata& j) {
         // "G" is no hex digit and reads as 0. The line still counts, so its state 3 is stored for
         // group 0.
         EXPECT_EQ(A::Working(j).LGrp, 0);
         EXPECT_EQ(j.LGrpStat[0], 3);
         EXPECT_EQ(j.CurLGrp, 5);  // the first group line only
     }},
    {"GroupAlone", {u"lg5", u"lg"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).LGrp, 0); }},
    {"LayerInGroup",
     {u"lgA", u"ly3 7"},
     [](const TJGdata& j) {
         EXPECT_EQ(A::Working(j).Lay, 3);
         EXPECT_EQ(j.CurLay, 3);
         // Layers of all groups share one table, indexed by 16 * group + layer: group A is 10, so
         // layer 3 is at 16 * 10 + 3 = 163.
         EXPECT_EQ(j.LayStat[163], 7);
     }},
    {"LayerWithoutStateKeepsState", {u"lgA", u"ly3"}, [](const TJGdata& j) { EXPECT_EQ(j.LayStat[163], 0); }},
    {"LayerName", {u"lgA", u"ly3", u"lynWalls"}, [](const TJGdata& j) { EXPECT_EQ(j.LayName[163], u"Walls"); }},
    {"LayerNameAfterABlank",
     {u"lgA", u"ly3", u"lyn Walls"},
     [](const TJGdata& j) { EXPECT_EQ(j.LayName[163], u" Walls"); }},
    {"GroupNameBlanksBecomeSingle",
     {u"lgnFirst  floor"},
     [](const TJGdata& j) { EXPECT_EQ(j.LGrpName[0], u"First floor"); }},
    {"GroupNameTrailingSeparatorAddsABlank",
     {u"lg2", u"lgn一階\t"},
     [](const TJGdata& j) { EXPECT_EQ(j.LGrpName[2], u"一階 "); }},
    {"NameKeepsBlanksAfterAQuote", {u"lgn\"A  B"}, [](const TJGdata& j) { EXPECT_EQ(j.LGrpName[0], u"A  B"); }},
    {"NamesChangeNothingElse",
     {u"lgnX 1", u"lynY 2"},
     [](const TJGdata& j) {
         // The names begin with "lg" and "ly" but must not reach those rows. Otherwise the flag
         // would be cleared and the "1" stored as a state.
         EXPECT_TRUE(A::Working(j).FlgLGrp);
         EXPECT_EQ(j.LGrpStat[0], 0);
         EXPECT_EQ(j.LayName[0], u"Y 2");
     }},
};

INSTANTIATE_TEST_SUITE_P(Layers, Records, ::testing::ValuesIn(kLayerCases), test_support::CaseName);

// The first record of a kind also sets the host's current value (Cur...), and each later one
// changes the working value alone. The entity flags are bits: "z1" and "z3" give 1 + 4 = 5, all
// five give 31, and a repeat changes nothing. "z6" and "z12" match no flag. A solid colour is
// taken from the second token with colour 10 and is left alone with colour 9.
const RecordCase kAttributeCases[] = {
    {"ColourFirstIsHostCurrent",
     {u"lc3", u"lc5"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.CurCol, 3);
         EXPECT_EQ(A::Working(j).Col, 5);
     }},
    {"ColourTenCarriesSolidColour", {u"lc10 255"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).SlCol, 255); }},
    {"OtherColourLeavesSolidColour", {u"lc9 255"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).SlCol, 0); }},
    {"LineType",
     {u"lt2", u"lt4"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.CurLtp, 2);
         EXPECT_EQ(A::Working(j).Ltp, 4);
     }},
    {"Width",
     {u"lw3", u"lw1"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.CurWid, 3);
         EXPECT_EQ(A::Working(j).Wid, 1);
         EXPECT_TRUE(j.WidF);
     }},
    {"NoWidthLine", {u"lc1"}, [](const TJGdata& j) { EXPECT_FALSE(j.WidF); }},
    {"FontWithQuoteKeepsTheBlank",
     {u"cn\"$ＭＳ ゴシック"},
     [](const TJGdata& j) {
         // The quote stops splitting before the blank in the name, so the whole name is in token
         // 0. Without the quote, token 0 ends at the blank and only the first word is the font.
         EXPECT_EQ(A::Working(j).Font, u"ＭＳ ゴシック");
         EXPECT_EQ(j.CurFont, u"ＭＳ ゴシック");
     }},
    {"FontWithoutQuoteStopsAtTheBlank",
     {u"cn$ＭＳ ゴシック"},
     [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Font, u"ＭＳ"); }},
    {"HostFontIsTheFirstNonEmpty",
     {u"cn$", u"cn$Mincho", u"cn$Gothic"},
     [](const TJGdata& j) {
         // An empty name does not use up the capture; the first line that names a font does.
         EXPECT_EQ(j.CurFont, u"Mincho");
         EXPECT_EQ(A::Working(j).Font, u"Gothic");
     }},
    {"TextKindFreeSizeFirst",
     {u"cn0 2.5 2.5 0.5 3"},
     [](const TJGdata& j) {
         // Kind 0 is the free size, whose width, height, spacing and colour follow as four values.
         // On the first line of this kind they go to the host's values as well as to the working
         // ones.
         EXPECT_EQ(j.CurMjs, 0);
         EXPECT_EQ(j.CurMjsW, 2.5);
         EXPECT_EQ(j.CurMjsH, 2.5);
         EXPECT_EQ(j.CurMjsD, 0.5);
         EXPECT_EQ(j.CurMjsC, 3);
         const auto w = A::Working(j);
         EXPECT_EQ(w.Mjs, 0);
         EXPECT_EQ(w.MjsW, 2.5);
         EXPECT_EQ(w.MjsH, 2.5);
         EXPECT_EQ(w.MjsD, 0.5);
         EXPECT_EQ(w.MjsC, 3);
     }},
    {"TextKindFreeSizeTooFewValues",
     {u"cn0 2.5 2.5 0.5"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.CurMjs, 0);
         // With three values the kind is still set, but none of the sizes is taken, so both widths
         // keep the default 2.0.
         EXPECT_EQ(j.CurMjsW, 2.0);
         EXPECT_EQ(A::Working(j).Mjs, 0);
         EXPECT_EQ(A::Working(j).MjsW, 2.0);
     }},
    {"TextKindHostCapturedOnce",
     {u"cn3", u"cn0 4 5 6 7"},
     [](const TJGdata& j) {
         // "cn3" already used up the capture, so the free size of the second line reaches the
         // working values alone.
         EXPECT_EQ(j.CurMjs, 3);
         EXPECT_EQ(j.CurMjsW, 2.0);  // the host's free size comes only with the first line
         EXPECT_EQ(A::Working(j).MjsW, 4.0);
         EXPECT_EQ(A::Working(j).MjsC, 7);
     }},
    {"TextKindNonZeroKeepsFreeSize",
     {u"cn0 4 5 6 7", u"cn2 9 9 9 9"},
     [](const TJGdata& j) {
         EXPECT_EQ(A::Working(j).Mjs, 2);
         // The four nines after "cn2" are ignored: a size is read with kind 0 only, and the
         // earlier one stays.
         EXPECT_EQ(A::Working(j).MjsW, 4.0);
     }},
    {"TextSetting", {u"cc5"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Mbs, 5); }},
    {"TextSettingNineIsZero", {u"cc5", u"cc9"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Mbs, 0); }},
    {"TextSettingLetterIsZero", {u"cc5", u"ccx"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Mbs, 0); }},
    {"PointColour", {u"pn7"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).PtCol, 7); }},
    {"EntityFlagsAccumulate", {u"z1", u"z3"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Attr, 5); }},
    {"EntityFlagTwiceAddsNothing", {u"z1", u"z1"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Attr, 1); }},
    {"AllEntityFlags",
     {u"z1", u"z2", u"z3", u"z4", u"z5 x"},
     [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Attr, 31); }},
    {"NotAnEntityFlag", {u"z6", u"z12"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).Attr, 0); }},
    {"HostCurrentCapturedOnlyOnce",
     {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"cn6", u"lg7", u"ly8", u"lc9", u"lt1", u"lw2", u"cn3"},
     [](const TJGdata& j) {
         EXPECT_EQ(j.CurLGrp, 1);
         EXPECT_EQ(j.CurLay, 2);
         EXPECT_EQ(j.CurCol, 3);
         EXPECT_EQ(j.CurLtp, 4);
         EXPECT_EQ(j.CurWid, 5);
         EXPECT_EQ(j.CurMjs, 6);
         const auto w = A::Working(j);
         EXPECT_EQ(w.LGrp, 7);
         EXPECT_EQ(w.Lay, 8);
         EXPECT_EQ(w.Col, 9);
         EXPECT_EQ(w.Ltp, 1);
         EXPECT_EQ(w.Wid, 2);
         EXPECT_EQ(w.Mjs, 3);
         // All six captures are used up after one record of each kind, which is why the second
         // round changed none of the host's values.
         EXPECT_FALSE(w.FlgLGrp || w.FlgLay || w.FlgCol || w.FlgLtp || w.FlgWid || w.FlgMjs);
         // The writer's flags are not the reader's business.
         EXPECT_TRUE(w.FlgMbs && w.FlgFont && w.FlgPCol && w.FlgSCol);
     }},
};

INSTANTIATE_TEST_SUITE_P(Attributes, Records, ::testing::ValuesIn(kAttributeCases), test_support::CaseName);

// Each attribute record ends a curve; the entity-bound ones keep it running.
struct CurveCase {
    std::u16string_view line;
    // The curve flag expected after the line, given that a curve was running before it.
    bool curveGoesOn;
};

class CurveAfterRecord : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveAfterRecord, EndsOrKeepsTheCurve)
{
    TJGdata jg;
    // Starts the curve, so that a true result means the tested line left it running.
    Read(jg, {u"pl"});
    A::ReadTempLine(jg, GetParam().line);
    EXPECT_EQ(A::Working(jg).CrvFl, GetParam().curveGoesOn);
}

// "msg" ends the curve by starting a dimension. "lgnName" and "lynName" keep it, although "lg1"
// and "ly1" end it, so the name rows must be tested before the shorter keywords. A stored
// coordinate line keeps the curve too, since a curve consists of several of them.
INSTANTIATE_TEST_SUITE_P(Records, CurveAfterRecord,
                         ::testing::Values(CurveCase{u"lg1", false}, CurveCase{u"ly1", false}, CurveCase{u"lc3", false},
                                           CurveCase{u"lt2", false}, CurveCase{u"lw1", false},
                                           CurveCase{u"cn$Font", false}, CurveCase{u"cn1", false},
                                           CurveCase{u"cc1", false}, CurveCase{u"pn2", false}, CurveCase{u"#", false},
                                           CurveCase{u"msg", false}, CurveCase{u"z1", true}, CurveCase{u"hhp2", true},
                                           CurveCase{u"hp1 1 2", true}, CurveCase{u"lgnName", true},
                                           CurveCase{u"lynName", true}, CurveCase{u"hk 1", true},
                                           CurveCase{u"0 0 1 1", true}));

// "pl" and "msg" switch each other off, so a curve and a dimension do not run at the same time. In
// "hhp12ln3ch" the number is what stands before "ch", which is "12ln3"; that is not a number and
// reads as 0. In "hhp12ch3ln" the text before "ch" is "12", so the number is 12.
const RecordCase kMarkerCases[] = {
    {"CurveStart",
     {u"msg", u"pl"},
     [](const TJGdata& j) {
         EXPECT_EQ(A::Working(j).CrvNo, 1);
         EXPECT_TRUE(A::Working(j).CrvFl);
         EXPECT_FALSE(A::Working(j).DimFl);
     }},
    {"DimensionStart",
     {u"pl", u"msg"},
     [](const TJGdata& j) {
         EXPECT_TRUE(A::Working(j).DimFl);
         EXPECT_FALSE(A::Working(j).CrvFl);
         // "msg" ends the curve but leaves its number.
         EXPECT_EQ(A::Working(j).CrvNo, 1);
     }},
    {"EndMark", {u"msg", u"#"}, [](const TJGdata& j) { EXPECT_FALSE(A::Working(j).DimFl); }},
    {"PointNumberForNextEntity", {u"hhp7"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).IPNo, 7); }},
    {"PointNumberWithSuffix", {u"hhp2ci"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).IPNo, 2); }},
    // "ch" is tested after "ln": the last suffix found ends the number, even
    // when an earlier one stands before it.
    {"PointNumberLastSuffixDecides", {u"hhp12ln3ch"}, [](const TJGdata& j) { EXPECT_EQ(A::Working(j).IPNo, 0); }},
    {"PointNumberLastSuffixBeforeEarlier",
     {u"hhp12ch3ln"},
     [](const TJGdata& j) { EXPECT_EQ(A::Working(j).IPNo, 12); }},
};

INSTANTIATE_TEST_SUITE_P(Markers, Records, ::testing::ValuesIn(kMarkerCases), test_support::CaseName);

// ---------------------------------------------------------------------------
// Indicated points
// ---------------------------------------------------------------------------

struct PointCase {
    std::u16string_view line;
    // Zero can stand for an ignored line because "hp0" is itself refused; the accepted numbers run
    // from 1 to 99.
    int number;  // 0: ignored
    // 0 for no suffix, 1 for "-", 2 for "ln", 3 for "ci" and 4 for "ch".
    int kind;
};

class IndicatedPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(IndicatedPoint, NumberAndKindFromToken0)
{
    TJGdata jg;
    A::ReadTempLine(jg, GetParam().line);
    const int n = GetParam().number;
    if (n == 0) {
        EXPECT_EQ(jg.IPointN, 0);
        // Every slot is checked, since a refused number could also have been stored under a wrong
        // one.
        for (const TJwwIndPoint& p : jg.IPoints) EXPECT_FALSE(p.flg);
        EXPECT_EQ(jg.EntN, 0);
        return;
    }
    EXPECT_EQ(jg.IPointN, 1);
    // The number is the index itself: "hp1" goes to slot 1, and slot 0 stays unused.
    const TJwwIndPoint& p = jg.IPoints[static_cast<std::size_t>(n)];
    EXPECT_TRUE(p.flg);
    EXPECT_EQ(p.x, 100.0);
    EXPECT_EQ(p.y, 200.0);
    EXPECT_EQ(p.sta, GetParam().kind);
}

// Suffixes are tested one after another and a later match replaces the kind, so "hp6ln-" is 1 at
// first and then 2. The number has to stand before the suffix: in "hp-1" and "hpln" nothing does,
// which reads as 0 and is refused. A third value, as after "hp99", is ignored, but a single value
// is too few.
INSTANTIATE_TEST_SUITE_P(Lines, IndicatedPoint,
                         ::testing::Values(PointCase{u"hp1 100 200", 1, 0}, PointCase{u"hp2- 100 200", 2, 1},
                                           PointCase{u"hp3ln 100 200", 3, 2}, PointCase{u"hp4ci 100 200", 4, 3},
                                           PointCase{u"hp5ch 100 200", 5, 4}, PointCase{u"hp99 100 200 7", 99, 0},
                                           PointCase{u"hp6ln- 100 200", 6, 2},  // "ln" is tested after "-"
                                           PointCase{u"hp0 100 200", 0, 0}, PointCase{u"hp100 100 200", 0, 0},
                                           PointCase{u"hp1 100", 0, 0}, PointCase{u"hp-1 100 200", 0, 0},
                                           PointCase{u"hpln 100 200", 0, 0}, PointCase{u"hpx 100 200", 0, 0}));

TEST(IndicatedPoints, RepeatedNumberOverwritesAndCountsAgain)
{
    TJGdata jg;
    Read(jg, {u"z1", u"hhp3", u"pl", u"hp1 1 2", u"hp1 3 4"});
    // IPointN counts accepted records, not distinct points. Both lines wrote slot 1, so the count
    // is 2 with a single slot filled, and it must not be used as the highest number present.
    EXPECT_EQ(jg.IPointN, 2);
    EXPECT_EQ(jg.IPoints[1].x, 3.0);
    EXPECT_EQ(jg.IPoints[1].y, 4.0);
    EXPECT_FALSE(jg.IPoints[0].flg);
    // A point record leaves the entity-bound state alone.
    EXPECT_EQ(A::Working(jg).Attr, 1);
    EXPECT_EQ(A::Working(jg).IPNo, 3);
    EXPECT_TRUE(A::Working(jg).CrvFl);
}

// ---------------------------------------------------------------------------
// Dispatch order and token-count fall-through
// ---------------------------------------------------------------------------

// One line into a new object; what kind of entity (0: none) it stored.
struct DispatchCase {
    std::u16string_view line;
    // Zero also covers lines that a settings, attribute or point row took, because these store no
    // entity.
    int storedKind;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, FirstMatchingRowTakesTheLine)
{
    TJGdata jg;
    A::ReadTempLine(jg, GetParam().line);
    // The stored kind is looked up only when an entity is expected, since EntNo[0] holds nothing
    // useful otherwise.
    if (GetParam().storedKind == 0) {
        EXPECT_EQ(jg.EntN, 0);
    } else {
        ASSERT_EQ(jg.EntN, 1);
        EXPECT_EQ(jg.EntNo[0].yn, GetParam().storedKind);
    }
}

// The coordinate line has no keyword and takes whatever has four tokens, so it must be tested
// last. "ci 10 20 5" also has four, but the circle row accepts them first. "pt 5 5 9" has too many
// for one point row and too few for the other, and ends as a line. The count also selects the
// kind: "sl" with 4, 6 or 8 values is stored as 9, 10 or 11, and 5 or 7 values match nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, Dispatch,
    ::testing::Values(
        // Four tokens end as a coordinate line when the keyword's row wants more.
        DispatchCase{u"hn 0 0 100", 1}, DispatchCase{u"pt 5 5 9", 1}, DispatchCase{u"sl 1 2 3", 1},
        DispatchCase{u"ch 1 2 3", 1}, DispatchCase{u"sc 1 2 3", 1}, DispatchCase{u"hs 1 2 3", 1},
        DispatchCase{u"unknown 1 2 3", 1}, DispatchCase{u"0 0 100 50", 1},
        // ... but not when an earlier row takes any count.
        DispatchCase{u"hk 1 2 3", 0}, DispatchCase{u"bz 1 2 3", 0}, DispatchCase{u"lc3 1 2 3", 0},
        DispatchCase{u"z1 1 2 3", 0}, DispatchCase{u"pl 1 2 3", 0}, DispatchCase{u"# 1 2 3", 0},
        DispatchCase{u"hp1 1 2 3", 0}, DispatchCase{u"hhp1 1 2 3", 0}, DispatchCase{u"lgnA 1 2 3", 0},
        DispatchCase{u"file=a 1 2 3", 0}, DispatchCase{u"pnx 1 2 3", 0}, DispatchCase{u"cn$ 1 2 3", 0},
        // "begins with" rows take whatever follows the keyword.
        DispatchCase{u"ccircle 1 2 3", 0}, DispatchCase{u"ptz 1 2 3", 1},
        // Counts that no row accepts.
        DispatchCase{u"ci 10 20 5 0", 0}, DispatchCase{u"ci", 0}, DispatchCase{u"ci 1 2", 0},
        DispatchCase{u"ci 1 2 3 4 5 6", 0}, DispatchCase{u"pt 5", 0}, DispatchCase{u"pt 5 5 2 0", 0},
        DispatchCase{u"ch 1 2", 0}, DispatchCase{u"ch 1 2 3 4", 0}, DispatchCase{u"BL 1 2", 0},
        DispatchCase{u"sl 1 2 3 4 5", 0}, DispatchCase{u"sl 1 2 3 4 5 6 7", 0}, DispatchCase{u"so 1 2 3 4 5 6 7", 0},
        DispatchCase{u"1 2 3", 0}, DispatchCase{u"1 2 3 4 5", 0},
        // The rows that store entities.
        DispatchCase{u"ci 10 20 5", 2}, DispatchCase{u"ci 1 2 3 4 5 6 7", 3}, DispatchCase{u"ch 1 2 3 4 x", 4},
        DispatchCase{u"pt 5 5", 5}, DispatchCase{u"pt 5 5 2 0 3", 6}, DispatchCase{u"BL 1 2 door", 8},
        DispatchCase{u"sl 1 2 3 4", 9}, DispatchCase{u"sl 1 2 3 4 5 6", 10}, DispatchCase{u"sl 1 2 3 4 5 6 7 8", 11},
        DispatchCase{u"sc 1 2 3 4 5 6 7 8", 12}, DispatchCase{u"se 1 2 3 4 5 6 7 8", 13},
        DispatchCase{u"so 1 2 3 4 5 6 7 8", 14}, DispatchCase{u"sg 1 2 3 4 5 6 7 8", 15},
        DispatchCase{u"ss 1 2 3 4 5 6 7 8", 0}));

// ---------------------------------------------------------------------------
// Loading files
// ---------------------------------------------------------------------------

class TempFile : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    std::u16string Write(std::string_view bytes)
    {
        // The same file is named twice: as a path for writing and as UTF-16 text for OpenTempFile.
        // Tests that write in a loop use this one name again, so each file must be read before the
        // next is written.
        test_support::WriteFile(folder_.Path("JWC_TEMP.TXT"), bytes);
        return folder_.Name("JWC_TEMP.TXT");
    }

    // A new fixture object is built for each test, so tests do not see each other's files.
    test_support::TempDir folder_;
};

TEST_F(TempFile, MissingFileKeepsEveryDefault)
{
    TJGdata jg;
    // Set against the default, so the check below proves that OpenTempFile resets the encoding
    // flag even when it cannot open the file.
    jg.MojiCode = true;
    EXPECT_FALSE(jg.OpenTempFile(folder_.Name("JWC_TEMP.TXT")));
    EXPECT_FALSE(jg.MojiCode);
    ExpectUntouched(jg);
}

// The store's setters and the commands take any layer group and layer; the
// name and state records read after them must stay within the 16 x 16
// tables (ASan reported a heap overflow here) and write nothing outside.
TEST_F(TempFile, LayerRecordsAfterAnOutOfTableLayerWriteNothing)
{
    // Values just outside the tables (16 and -1) and further away (20, 300 and -3), for the group
    // and the layer separately. Each setter is applied to an object of its own.
    const std::function<void(TJGdata&)> setters[] = {
        [](TJGdata& j) { j.A_LGrp(20); }, [](TJGdata& j) { j.A_Lay(20); },  [](TJGdata& j) { j.A_LGrp(-1); },
        [](TJGdata& j) { j.A_Lay(-3); },  [](TJGdata& j) { j.S_LGrp(16); }, [](TJGdata& j) { j.S_Lay(300); },
    };
    // Names and states of the group and layer in force, before any "lg" or
    // "ly" sets them; then a layer record ("ly" sets the layer only).
    const std::u16string file = Write("lgnGroup\r\nlynLayer\r\nly3 2\r\nlyn Three\r\n");
    for (std::size_t k = 0; k < std::size(setters); ++k) {
        TJGdata jg;
        setters[k](jg);
        // A copy of the state in force before the read, because "ly3" changes the layer. The
        // expected slots are worked out from it instead of assuming what each setter stored.
        const auto before = A::Working(jg);
        ASSERT_TRUE(jg.OpenTempFile(file)) << k;
        const bool groupInTable = before.LGrp >= 0 && before.LGrp <= 15;
        // A layer's index needs the group as well, so a valid layer in a group outside the table
        // has no slot either.
        const bool layerInTable = groupInTable && before.Lay >= 0 && before.Lay <= 15;
        for (std::size_t g = 0; g < 16; ++g) {
            const bool named = groupInTable && g == static_cast<std::size_t>(before.LGrp);
            EXPECT_EQ(jg.LGrpName[g], named ? u"Group" : u"") << k << " " << g;
        }
        for (std::size_t i = 0; i < 256; ++i) {
            // 99 stands for no slot: 16 * 99 is 1584, far beyond the last index 255, so neither
            // comparison below can match.
            const std::size_t group = groupInTable ? static_cast<std::size_t>(before.LGrp) : 99;
            const bool first = layerInTable && i == 16 * group + static_cast<std::size_t>(before.Lay);
            const bool third = i == 16 * group + 3;
            // "lynLayer" names the layer in force before the read, if it has a slot. After "ly3
            // 2", the second name and the state 2 go to layer 3 of the same group. The blank in "
            // Three" is the one that joins the tokens.
            EXPECT_EQ(jg.LayName[i], first ? u"Layer" : third ? u" Three" : u"") << k << " " << i;
            EXPECT_EQ(jg.LayStat[i], third ? 2 : 0) << k << " " << i;
        }
    }
}

TEST_F(TempFile, FolderIsNotAFile)
{
    TJGdata jg;
    // The folder exists, so the failure comes from its not being a file and not from a missing
    // path.
    EXPECT_FALSE(jg.OpenTempFile(folder_.Name()));
}

TEST_F(TempFile, EmptyAndBlankFilesChangeNothing)
{
    for (const std::string_view bytes : {std::string_view(""), std::string_view("\r\n  \n\t\r\r\n")}) {
        TJGdata jg;
        // A file without any record is still a successful read. Only a file that cannot be opened
        // gives false.
        EXPECT_TRUE(jg.OpenTempFile(Write(bytes)));
        EXPECT_FALSE(jg.MojiCode);
        ExpectUntouched(jg);
    }
}

struct EncodingCase {
    const char* name;
    std::string bytes;  // hk 2.5 / lgn<name> / 0 0 100 50
    // The expected MojiCode. It is true for the UTF-8 mark alone; both UTF-16 forms give false,
    // although their text is decoded by their mark as well.
    bool utf8;
};

// Takes the parameter through WithParamInterface because TempFile already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class FileEncoding : public TempFile, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(FileEncoding, DecodesByTheByteOrderMark)
{
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(Write(GetParam().bytes)));
    EXPECT_EQ(jg.MojiCode, GetParam().utf8);
    EXPECT_EQ(jg.Jikukaku, 2.5);  // the first line, read without the mark
    // All encodings must give the same three characters, so this is the check that the right
    // decoder was chosen. The other lines are plain ASCII.
    EXPECT_EQ(jg.LGrpName[0], u"テスト");
    ExpectOneLine(jg, 0, 0, 100, 50);
}

std::string Utf16(std::u16string_view s, bool bigEndian)
{
    // Starts with the byte order mark, U+FEFF, in the chosen order.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : s) {
        // Shifting and masking split the code unit by value, so the bytes do not depend on the
        // machine's own order. U+30C6 gives 0x30 and 0xC6, written as 30 C6 for big endian and C6
        // 30 for little endian.
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileEncoding,
    ::testing::Values(
        EncodingCase{"Utf8WithMark", "\xEF\xBB\xBFhk 2.5\r\nlgn\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\r\n0 0 100 50\r\n",
                     true},
        // The host's ANSI code page: the same name in its two-byte encoding.
        EncodingCase{"AnsiWithoutMark", "hk 2.5\r\nlgn\x83\x65\x83\x58\x83\x67\r\n0 0 100 50\r\n", false},
        EncodingCase{"Utf16LittleEndian", Utf16(u"hk 2.5\r\nlgnテスト\r\n0 0 100 50\r\n", false), false},
        EncodingCase{"Utf16BigEndian", Utf16(u"hk 2.5\r\nlgnテスト\r\n0 0 100 50\r\n", true), false},
        // Every line break ends a line; a last line without one is read.
        EncodingCase{"MixedLineBreaks", "hk 2.5\rlgn\x83\x65\x83\x58\x83\x67\n\n\r\r\n0 0 100 50", false}),
    test_support::CaseName);

TEST_F(TempFile, NulEndsTheText)
{
    TJGdata jg;
    // The sv suffix is needed: converted from a plain pointer, the text would end at its first
    // NUL, and the lines after it would not be in the file at all.
    EXPECT_TRUE(jg.OpenTempFile(Write("hk 1\r\nhzs 2 3\0\r\nbz\r\n0 0 1 1\r\n"sv)));
    EXPECT_EQ(jg.Jikukaku, 1.0);
    // The NUL ends the last line as the end of the file would, so the record directly before it is
    // complete and is read.
    EXPECT_EQ(jg.ZumenXsize, 2.0);
    EXPECT_FALSE(jg.Zusun);
    EXPECT_EQ(jg.EntN, 0);
}

// The file's lines are the ones ramus::ForEachLine gives: every mixture of CR, LF,
// CR LF, empty lines, a NUL and a last line without a break reads exactly as
// those lines read one by one.
TEST_F(TempFile, LinesSplitAsForEachLineSplits)
{
    // The pieces are joined without anything between them, so "hk 7" and "z1" may form the one
    // line "hk 7z1". The break pieces meet in every order, which forms pairs such as CR and LF
    // from two separate pieces.
    const std::string_view pieces[] = {"0 0 1 2", "3.5 -4 5 6 ", "pl", "msg", "cs 1 2 3 4 \"t", "ci 1 2 3",
                                       "hk 7",    "z1",          "\r", "\n",  "\r\n",           "\r\r",
                                       "\n\r",    " ",           "\t", "x"};
    std::mt19937 random(5);
    for (int k = 0; k < 300; ++k) {
        // The UTF-8 mark fixes the encoding, so both ways of reading decode the same text and can
        // differ only in how they split it.
        std::string bytes = "\xEF\xBB\xBF";
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
        // Every tenth file has one byte replaced by a NUL. The position starts at 3 to leave the
        // mark whole, and the size test avoids % 0 when no piece was added.
        if (k % 10 == 0 && bytes.size() > 3) bytes[3 + random() % (bytes.size() - 3)] = '\0';

        TJGdata file;
        ASSERT_TRUE(file.OpenTempFile(Write(bytes)));
        // The reference object: the same bytes decoded and split by the library functions and then
        // read line by line.
        TJGdata lines;
        ramus::ForEachLine(ramus::DecodeText(bytes).text,
                           [&lines](std::u16string_view line) { A::ReadTempLine(lines, line); });

        // Fatal because the loop below indexes both tables by the count of the first object.
        ASSERT_EQ(file.EntN, lines.EntN) << k;
        ASSERT_EQ(file.EntLineN, lines.EntLineN) << k;
        for (std::int32_t i = 0; i < file.EntLineN; ++i) {
            const TJwwEntLine& a = file.EntLine[static_cast<std::size_t>(i)];
            const TJwwEntLine& b = lines.EntLine[static_cast<std::size_t>(i)];
            // The curve number and the flags come from earlier lines, so a break that is lost or
            // added shows here even when the coordinates agree.
            EXPECT_EQ(a.CrvNo, b.CrvNo) << k;
            EXPECT_EQ(a.att.Attr, b.att.Attr) << k;
            EXPECT_EQ(a.x1, b.x1) << k;
            EXPECT_EQ(a.y2, b.y2) << k;
        }
        EXPECT_EQ(file.EntCircN, lines.EntCircN) << k;
        EXPECT_EQ(file.EntTextN, lines.EntTextN) << k;
        EXPECT_EQ(file.EntDimN, lines.EntDimN) << k;
        EXPECT_EQ(file.Jikukaku, lines.Jikukaku) << k;
        // The state at the end reveals a "pl" or "msg" in the last lines, which stores no entity
        // that the counts could show.
        EXPECT_EQ(A::Working(file).CrvNo, A::Working(lines).CrvNo) << k;
        EXPECT_EQ(A::Working(file).DimFl, A::Working(lines).DimFl) << k;
    }
}

TEST_F(TempFile, InvalidBytesReadWithoutHarm)
{
    // Broken UTF-8 after the mark and a lone surrogate in UTF-16: the lines
    // around them still read.
    TJGdata u8;
    // C3 must be followed by a continuation byte but meets 0x28, FF occurs nowhere in UTF-8, and
    // E3 81 is cut off by the line break. The break must survive that last one, or "bz" would be
    // joined to the line before it.
    EXPECT_TRUE(u8.OpenTempFile(Write("\xEF\xBB\xBFhk 3\r\nBL 1 2 \xC3\x28\xFF\xE3\x81\r\nbz")));
    EXPECT_EQ(u8.Jikukaku, 3.0);
    // "BL" needs four tokens, so the broken bytes still had to leave some text for the name. What
    // that text is remains unchecked.
    EXPECT_EQ(u8.EntBlkN, 1);
    EXPECT_TRUE(u8.Zusun);

    TJGdata u16;
    // The appended byte makes the length odd, leaving half a code unit after the last line break.
    EXPECT_TRUE(u16.OpenTempFile(Write(Utf16(u"BL 1 2 \xDC00x\r\nbz\r\n", false) + "\x41")));
    EXPECT_EQ(u16.EntBlkN, 1);
    EXPECT_TRUE(u16.Zusun);
}

// A file as the host writes it for a tool, with the tool's indicated points.
TEST(HostFile, SampleReadsCompletely)
{
    TJGdata jg;
    // The directory macro is a string literal joined to the file name at compile time, so the test
    // does not depend on the folder it is started in.
    ASSERT_TRUE(jg.OpenTempFile(std::filesystem::path(RAMUS_TEST_DATA_DIR "/read_host_sample.txt").u16string()));
    EXPECT_TRUE(jg.MojiCode);
    EXPECT_EQ(jg.ZumenFile, u"C:\\JWW\\図面\\平面図 1.jww");
    EXPECT_EQ(jg.ZumenXsize, 420.0);
    EXPECT_EQ(jg.LGrpScale[1], 100.0);
    EXPECT_EQ(jg.LGrpName[1], u"1階 平面");
    // Group 1, layer 2, in the table of 16 layers for each group.
    EXPECT_EQ(jg.LayName[16 + 2], u"壁");
    // The current group, layer, colour and font are those of the first record of each kind in the
    // sample.
    EXPECT_EQ(jg.CurLGrp, 1);
    EXPECT_EQ(jg.CurLay, 2);
    EXPECT_EQ(jg.CurCol, 3);
    EXPECT_EQ(jg.CurFont, u"ＭＳ ゴシック");
    EXPECT_EQ(jg.IPointN, 2);
    EXPECT_EQ(jg.IPoints[1].x, 100.0);
    EXPECT_EQ(jg.IPoints[2].sta, 2);
    EXPECT_EQ(jg.EntLineN, 4);
    EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
    EXPECT_EQ(jg.EntLine[3].CrvNo, 0);
    EXPECT_EQ(jg.EntCircN, 1);
    EXPECT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].st, u"居間 12畳");
    EXPECT_EQ(jg.EntDimN, 1);
    // A dimension carries its text inside its own record, so it does not add to EntTextN above.
    EXPECT_EQ(jg.EntDim[0].txt.st, u"3640");
    EXPECT_EQ(jg.EntSld4N, 1);
    EXPECT_EQ(jg.EntSld4[0].Color, 12632256);
    // The total over the kinds checked above: 4 lines, 1 circle, 1 text, 1 dimension and 1 solid.
    // The two indicated points are not entities, so an entity of a kind not checked here would
    // raise the sum.
    EXPECT_EQ(jg.EntN, 8);
}

}  // namespace
