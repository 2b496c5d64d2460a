// Point, mark, circle, arc, text, dimension and solid commands.
#include "CommandLines.h"
#include "jww/DimText.h"
#include "jww/JwwGaibu.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using Lines = std::vector<std::string>;

// One call (or a few) on a fresh object, and every line it must write.
struct EntCase {
    const char* name;
    // A lambda without captures converts to this plain pointer, so a case cannot capture anything:
    // every value it uses has to stand in its own body.
    void (*calls)(TJGdata&);
    Lines expected;
};

class EntityCommand : public ::testing::TestWithParam<EntCase> {};

// The whole output is compared, so a surplus, missing or reordered line fails the case. An empty
// expected list is a real expectation: the calls must be dropped without leaving a line.
TEST_P(EntityCommand, WritesExactlyTheseLines)
{
    TJGdata jg;
    GetParam().calls(jg);
    EXPECT_EQ(CommandLines(jg), GetParam().expected);
}

const EntCase kPointsAndCircles[] = {
    {"PointAlways",
     [](TJGdata& j) {
         j.S_Ten(0, 0);
         j.S_Ten(-1.5, 2e20);
     },
     {"pt 0 0", "pt -1.5 2E20"}},
    {"Mark", [](TJGdata& j) { j.S_Mark(1, 2, 3, 0.5, 4); }, {"pt 1 2 3 0.5 4"}},
    {"MarkCodeRange",
     [](TJGdata& j) {
         // Codes from -7 to 11 are written as they are, and a code outside that range becomes -3.
         // The calls try both edges: 12 and -8 give -3, while -7 and 11 stay.
         j.S_Mark(0, 0, 1, 0, 12);
         j.S_Mark(0, 0, 1, 0, -8);
         j.S_Mark(0, 0, 1, 0, -7);
         j.S_Mark(0, 0, 1, 0, 11);
     },
     {"pt 0 0 1 0 -3", "pt 0 0 1 0 -3", "pt 0 0 1 0 -7", "pt 0 0 1 0 11"}},
    {"MarkZeroScaleIsOne",
     [](TJGdata& j) {
         // A scale whose magnitude is at most 1e-10 is written as 1; the mark itself is not
         // dropped. So -1e-10 becomes 1, but -2 keeps its sign and 2e-10 is just large enough to
         // be kept.
         j.S_Mark(0, 0, 0, 0, 1);
         j.S_Mark(0, 0, 5e-11, 0, 1);
         j.S_Mark(0, 0, -1e-10, 0, 1);
         j.S_Mark(0, 0, -2, 0, 1);
         j.S_Mark(0, 0, 2e-10, 0, 1);
     },
     {"pt 0 0 1 0 1", "pt 0 0 1 0 1", "pt 0 0 1 0 1", "pt 0 0 -2 0 1", "pt 0 0 2E-10 0 1"}},
    {"Circle", [](TJGdata& j) { j.S_Circle(1, -2, 2.5); }, {"ci 1 -2 2.5"}},
    {"CircleRadiusTolerance",
     [](TJGdata& j) {
         // The radius is compared with its sign, so -3 is dropped like 0. The limit itself is
         // dropped too: 1e-10 writes nothing and 2e-10 gives the one expected line.
         j.S_Circle(0, 0, 5e-11);
         j.S_Circle(0, 0, 0);
         j.S_Circle(0, 0, -3);
         j.S_Circle(0, 0, 1e-10);
         j.S_Circle(0, 0, 2e-10);
     },
     {"ci 0 0 2E-10"}},
    {"ArcAllSevenValues",
     [](TJGdata& j) { j.S_Arc(1, 2, 3, 0, 6.28318530717958, -1, 0.5); },
     {"ci 1 2 3 0 6.28318530717958 -1 0.5"}},
    {"ArcFlatnessTolerance",
     [](TJGdata& j) {
         // Flatness is compared by magnitude and may be negative, as the -1 in the case above
         // shows. Here 0 and -1e-10 are dropped and 2e-10 is written.
         j.S_Arc(0, 0, 1, 0, 1, 0, 0);
         j.S_Arc(0, 0, 1, 0, 1, -1e-10, 0);
         j.S_Arc(0, 0, 1, 0, 1, 2e-10, 0);
     },
     {"ci 0 0 1 0 1 2E-10 0"}},
    {"ArcRadiusTolerance", [](TJGdata& j) { j.S_Arc(0, 0, 1e-10, 0, 1, 1, 0); }, {}},
};

INSTANTIATE_TEST_SUITE_P(PointsAndCircles, EntityCommand, ::testing::ValuesIn(kPointsAndCircles),
                         test_support::CaseName);

// Carriage return, line feed and the zero character each become one blank, so a text keeps its
// length. The case with a zero inside passes the length 8 explicitly, because a string built from
// the bare literal would end at that zero. A text of line breaks alone counts as blank and is
// dropped.
const EntCase kTexts[] = {
    {"Plain", [](TJGdata& j) { j.S_Text(0, 1, 2, 3, 4, u"abc"); }, {"ch 1 2 3 4 \"abc"}},
    {"BlanksAndQuotesKept", [](TJGdata& j) { j.S_Text(0, 0, 0, 1, 0, u" a \"b\" "); }, {"ch 0 0 1 0 \" a \"b\" "}},
    {"FullWidthText", [](TJGdata& j) { j.S_Text(0, 0, 0, 1, 0, u"　図面　"); }, {"ch 0 0 1 0 \"　図面　"}},
    {"OnlyBlanks",
     [](TJGdata& j) {
         j.S_Text(0, 0, 0, 1, 0, u"");
         j.S_Text(0, 0, 0, 1, 0, u"   ");
         j.S_Text(0, 0, 0, 1, 0, u"　 \t");
     },
     {}},
    {"ZeroVector",
     [](TJGdata& j) {
         // The text is dropped only if both components of its direction are within 1e-10 of zero.
         // (1e-10, -1e-10) is therefore dropped, while (0, 1) and (-2e-10, 0) each have one
         // component that is large enough.
         j.S_Text(0, 0, 0, 0, 0, u"a");
         j.S_Text(0, 0, 0, 1e-10, -1e-10, u"a");
         j.S_Text(0, 0, 0, 0, 1, u"a");
         j.S_Text(0, 0, 0, -2e-10, 0, u"a");
     },
     {"ch 0 0 0 1 \"a", "ch 0 0 -2E-10 0 \"a"}},
    {"LineBreaksBecomeBlanks",
     [](TJGdata& j) { j.S_Text(0, 0, 0, 1, 0, std::u16string(u"a\r\nhq\0b\n", 8)); },
     {"ch 0 0 1 0 \"a  hq b "}},
    {"OnlyLineBreaks", [](TJGdata& j) { j.S_Text(0, 0, 0, 1, 0, u"\r\n"); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, EntityCommand, ::testing::ValuesIn(kTexts), test_support::CaseName);

struct PrefixCase {
    std::int32_t no;
    const char* prefix;
};

TEST(TextPrefix, ChosenByNumber)
{
    // Numbers 1 to 9 have a prefix of their own. Any other number tried here, negative ones and
    // INT32_MIN included, must fall back to "ch" and not reach outside a table.
    const PrefixCase cases[] = {{1, "cv"}, {2, "cs"}, {3, "cr"}, {4, "co"},  {5, "cp"},  {6, "ct"},        {7, "ck"},
                                {8, "cz"}, {9, "c2"}, {0, "ch"}, {-1, "ch"}, {10, "ch"}, {INT32_MIN, "ch"}};
    for (const PrefixCase& c : cases) {
        TJGdata jg;
        jg.S_Text(c.no, 0, 0, 1, 0, u"x");
        EXPECT_EQ(CommandLines(jg), Lines{std::string(c.prefix) + " 0 0 1 0 \"x"}) << "no " << c.no;
    }
}

// A dimension is written as three lines or not at all: "msg", the segment, then the text with the
// prefix "cs". A blank text is replaced by the length of the line, so (0, 0) to (3, 4) gives "5",
// but a given text keeps its outer blanks.
const EntCase kDims[] = {
    {"DefaultTextIsRoundedLength",
     [](TJGdata& j) { j.S_Dim(0, 0, 1, 1, 0, 1, 1, 0, u""); },
     {"msg", "0 0 1 1", "cs 0 1 1 0 \"1.4142135624"}},
    {"DefaultTextWholeNumber",
     [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 0, 5, 1, 0, u"  "); },
     {"msg", "0 0 3 4", "cs 0 5 1 0 \"5"}},
    {"GivenTextUnchanged",
     [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 0, 5, 1, 0, u" 12 "); },
     {"msg", "0 0 3 4", "cs 0 5 1 0 \" 12 "}},
    {"GivenTextLineBreak",
     [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 0, 5, 1, 0, u"1\n2"); },
     {"msg", "0 0 3 4", "cs 0 5 1 0 \"1 2"}},
    {"ZeroLengthLine",
     [](TJGdata& j) {
         // Both differences lie below 1e-10 here. A line of exactly 1e-10 is still written, as the
         // last case shows, whereas a text vector of exactly 1e-10 is dropped.
         j.S_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"a");
         j.S_Dim(0, 0, 9e-11, -9e-11, 0, 0, 1, 0, u"a");
     },
     {}},
    {"ZeroTextVector", [](TJGdata& j) { j.S_Dim(0, 0, 1, 0, 0, 0, 1e-10, 0, u"a"); }, {}},
    {"LineOfExactlyTolerance",
     [](TJGdata& j) { j.S_Dim(0, 0, 1e-10, 0, 0, 0, 0, 1, u""); },
     {"msg", "0 0 1E-10 0", "cs 0 0 0 1 \"1E-10"}},
};

INSTANTIATE_TEST_SUITE_P(Dimensions, EntityCommand, ::testing::ValuesIn(kDims), test_support::CaseName);

struct DimLengthCase {
    double x2, y2;
    const char* text;
};

TEST(DimLength, RoundedHalfUpAtTheTenthDecimal)
{
    const DimLengthCase cases[] = {
        {1, 1, "1.4142135624"},
        {3, 4, "5"},
        {-3, -4, "5"},
        {1e20, 0, "1E20"},
        {0.5, 0, "0.5"},
        // The exact double lies just below the half, which only an exact
        // rounding sees (a quotient in double precision rounds it up).
        {82.479195723049997, 0, "82.479195723"},
        // 1/2048 is 4882812.5 steps exactly: the half goes up.
        {0x1p-11, 0, "0.0004882813"},
        // A little above the half goes up.
        {2.00000000005001, 0, "2.0000000001"},
        // Below half of the step the length rounds to 0.
        {4e-11, 0, "0"},
    };
    for (const DimLengthCase& c : cases) {
        EXPECT_EQ(ToUtf8(jww::DimLengthText(0, 0, c.x2, c.y2)), c.text) << c.x2 << ", " << c.y2;
    }
}

// For S_Solid4 it matters which corners coincide. Two neighbours (P1P2, P2P3, P3P4, P1P4) leave a
// triangle; two opposite corners (P1P3, P2P4) leave nothing. If the remaining triangle has equal
// corners itself, as with P1 = P2 and P3 = P4, nothing is written either.
const EntCase kSolids[] = {
    {"Solid2", [](TJGdata& j) { j.S_Solid2(0, 0, 1, 2); }, {"sl 0 0 1 2"}},
    {"Solid2EqualPoints", [](TJGdata& j) { j.S_Solid2(1, 2, 1 + 5e-11, 2); }, {}},
    {"Solid3", [](TJGdata& j) { j.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
    {"Solid3AnyPairCoinciding",
     [](TJGdata& j) {
         j.S_Solid3(0, 0, 0, 0, 0, 1);
         j.S_Solid3(0, 0, 1, 0, 1, 0);
         j.S_Solid3(0, 0, 1, 0, 0, 0);
     },
     {}},
    // S_Solid4: the first coinciding pair decides.
    {"Solid4Distinct", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, {"sl 0 0 1 0 1 1 0 1"}},
    {"Solid4CrossingKeepsOrder", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 1, 1, 0, 0, 1); }, {"sl 0 0 1 1 1 0 0 1"}},
    {"Solid4P1P2", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
    {"Solid4P1P3", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
    {"Solid4P1P4", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, {"sl 0 0 1 0 1 1"}},
    {"Solid4P2P3", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
    {"Solid4P2P4", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
    {"Solid4P3P4", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, {"sl 0 0 1 0 1 1"}},
    {"Solid4ThreeCoinciding", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 0, 0, 1, 1); }, {}},
    {"Solid4P1P2AndP3P4", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},

    {"SolidC", [](TJGdata& j) { j.S_SolidC(1, 2, 3, 0.5, 0.25, 0, 6, 100); }, {"sc 1 2 3 0.5 0.25 0 6 100"}},
    {"SolidCCodes",
     [](TJGdata& j) {
         // Of these eight codes only 0, 5, 100 and -1 are written; the other four sit next to them
         // and must be dropped.
         for (std::int32_t cod : {0, 5, 100, -1, 1, 6, -2, 99}) j.S_SolidC(0, 0, 1, 1, 0, 0, 1, cod);
     },
     {"sc 0 0 1 1 0 0 1 0", "sc 0 0 1 1 0 0 1 5", "sc 0 0 1 1 0 0 1 100", "sc 0 0 1 1 0 0 1 -1"}},
    {"SolidCDegenerate",
     [](TJGdata& j) {
         j.S_SolidC(0, 0, 1e-10, 1, 0, 0, 1, 0);
         j.S_SolidC(0, 0, 1, -1e-10, 0, 0, 1, 0);
         j.S_SolidC(0, 0, 1, -2e-10, 0, 0, 1, 0);
     },
     {"sc 0 0 1 -2E-10 0 0 1 0"}},
    {"SolidDCodes",
     [](TJGdata& j) {
         // S_SolidD accepts fewer codes than S_SolidC: 5 and -1, which S_SolidC writes, are
         // dropped here.
         for (std::int32_t cod : {0, 5, 100, -1}) j.S_SolidD(0, 0, 1, 1, 0, 0, 1, cod);
     },
     {"se 0 0 1 1 0 0 1 0", "se 0 0 1 1 0 0 1 100"}},
    {"SolidDDegenerate",
     [](TJGdata& j) {
         j.S_SolidD(0, 0, 0, 1, 0, 0, 1, 0);
         j.S_SolidD(0, 0, 1, 0, 0, 0, 1, 0);
     },
     {}},
    {"SolidO", [](TJGdata& j) { j.S_SolidO(1, 2, 3, 1, 0.5, 0, 6, 2); }, {"so 1 2 3 1 0.5 0 6 2"}},
    {"SolidORadii",
     [](TJGdata& j) {
         // The last argument is the inner radius. It must exceed the tolerance and stay below the
         // outer radius by more than a rounding difference: of the six calls only 1 - 2e-10 inside
         // 1 passes.
         j.S_SolidO(0, 0, 1, 1, 0, 0, 1, 1);          // inner equals outer
         j.S_SolidO(0, 0, 1, 1, 0, 0, 1, 1.5);        // inner larger
         j.S_SolidO(0, 0, 1, 1, 0, 0, 1, 1e-10);      // inner too small
         j.S_SolidO(0, 0, 1e-10, 1, 0, 0, 1, 5e-11);  // outer too small
         j.S_SolidO(0, 0, 1, 0, 0, 0, 1, 0.5);        // flat
         j.S_SolidO(0, 0, 1, 1, 0, 0, 1, 1 - 2e-10);  // inner just small enough
     },
     {"so 0 0 1 1 0 0 1 0.9999999998"}},
    {"SolidGRadii",
     [](TJGdata& j) {
         j.S_SolidG(0, 0, 1, 1, 0, 0, 1, 1);
         j.S_SolidG(0, 0, 1, -1, 0, 0, 1, 1 - 2e-10);
     },
     {"sg 0 0 1 -1 0 0 1 0.9999999998"}},
};

INSTANTIATE_TEST_SUITE_P(Solids, EntityCommand, ::testing::ValuesIn(kSolids), test_support::CaseName);

TEST(EntityCommands, ChangeNothingButTheBuffer)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Circle(0, 0, 1);
    jg.S_Text(3, 0, 0, 1, 0, u"a");
    jg.S_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"");
    // The attribute state is still the one S_Init set: every command writes.
    jg.S_LGrp(0);
    jg.S_Col(1, 0);
    EXPECT_EQ(CommandLines(jg),
              (Lines{"ci 0 0 1", "cr 0 0 1 0 \"a", "msg", "0 0 1 0", "cs 0 0 1 0 \"1", "lg0", "lc1"}));
    // The commands only append to the output text. The entity counters belong to the reading side
    // and must stay at 0.
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.EntTextN, 0);
}

}  // namespace
