// No writer of the library writes a non-finite number: a command, or an
// entity written back from the store, that holds an infinity or a NaN is
// dropped as degenerate geometry is, and nothing else changes.
#include "CommandLines.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using Lines = std::vector<std::string>;
using A = TJGdataInternals;

// Runs the command writers first with finite numbers and then, on fresh stores, with an infinity
// of either sign and a NaN, and compares the resulting command lines. The finite run is the
// yardstick: it has to write something, and the run with the bad number has to write fewer lines,
// none of them showing INF or NAN. One table holds hand-picked calls and entities spoiled in the
// store; the other is expanded by EveryArgument into one case per argument. The single tests at
// the end pin exact output and working values where counting lines is too coarse.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Three values because one check rarely catches them all: the infinities compare with opposite
// signs, and a NaN makes an ordered comparison such as v > limit false.
const double kNonFinite[] = {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()};

// Writes the store back with -1 for all eight overrides, so the entities go out with the
// attributes they were stored with.
void EntAll(TJGdata& j)
{
    j.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
}

// One writer with the value `v` in one of its number arguments (or in one
// number of a stored entity that is then written back).
struct WriterCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need arrives
    // as the store and the value.
    void (*write)(TJGdata&, double v);
};

// A new case has to write at least one line when v is 1.5, the finite probe. LineEnd, for example,
// then draws from 0 0 to 1 1.5. A case that is degenerate at 1.5 fails before a non-finite value
// is tried.
const WriterCase kWriters[] = {
    {"LineStart", [](TJGdata& j, double v) { j.S_Line(v, 0, 1, 1); }},
    {"LineEnd", [](TJGdata& j, double v) { j.S_Line(0, 0, 1, v); }},
    {"PolylineSegment",
     [](TJGdata& j, double v) {
         // The bad number sits in the first segment alone. The second stays finite, so a chain may
         // still be written, and the test therefore asks for fewer lines rather than for none.
         j.S_PLineSet(0, 0, v, 1);
         j.S_PLineSet(1, 1, 2, 2);
         j.S_PLine();
     }},
    {"Point", [](TJGdata& j, double v) { j.S_Ten(0, v); }},
    {"MarkScale", [](TJGdata& j, double v) { j.S_Mark(0, 0, v, 0, 1); }},
    {"MarkAngle", [](TJGdata& j, double v) { j.S_Mark(0, 0, 1, v, 1); }},
    {"CircleCentre", [](TJGdata& j, double v) { j.S_Circle(v, 0, 1); }},
    {"CircleRadius", [](TJGdata& j, double v) { j.S_Circle(0, 0, v); }},
    {"ArcStart", [](TJGdata& j, double v) { j.S_Arc(0, 0, 1, v, 90, 1, 0); }},
    {"ArcFlatness", [](TJGdata& j, double v) { j.S_Arc(0, 0, 1, 0, 90, v, 0); }},
    {"TextBase", [](TJGdata& j, double v) { j.S_Text(1, v, 0, 1, 0, u"a"); }},
    {"TextVector", [](TJGdata& j, double v) { j.S_Text(1, 0, 0, 1, v, u"a"); }},
    {"DimensionLine", [](TJGdata& j, double v) { j.S_Dim(0, 0, v, 0, 0, 0, 1, 0, u"a"); }},
    {"DimensionText", [](TJGdata& j, double v) { j.S_Dim(0, 0, 1, 0, 0, v, 1, 0, u"a"); }},
    {"DimensionDefaultText", [](TJGdata& j, double v) { j.S_Dim(0, 0, 1, v, 0, 0, 1, 0, u""); }},
    {"Solid2", [](TJGdata& j, double v) { j.S_Solid2(0, 0, 1, v); }},
    {"Solid3", [](TJGdata& j, double v) { j.S_Solid3(0, 0, 1, 0, 0, v); }},
    {"Solid4", [](TJGdata& j, double v) { j.S_Solid4(0, 0, 1, 0, 1, 1, v, 1); }},
    {"SolidC", [](TJGdata& j, double v) { j.S_SolidC(0, 0, 1, 1, v, 0, 90, 0); }},
    {"SolidD", [](TJGdata& j, double v) { j.S_SolidD(0, 0, 1, 1, 0, v, 90, 0); }},
    {"SolidO", [](TJGdata& j, double v) { j.S_SolidO(0, 0, 2, 1, 0, 0, v, 1); }},
    {"SolidG", [](TJGdata& j, double v) { j.S_SolidG(0, 0, v, 1, 0, 0, 90, 1); }},
    {"FreeTextSize", [](TJGdata& j, double v) { j.S_Mjs(0, 2, v, 0, 1, 0); }},
    {"Area",
     [](TJGdata& j, double v) {
         // S_Area takes no arguments; its rectangle comes from fields of the store, so the value
         // is put into one corner before the call.
         j.AreaX2 = v;
         j.S_Area();
     }},
    {"StoredLine",
     [](TJGdata& j, double v) {
         // A good line is stored first and spoiled afterwards. Set this way, the value reaches the
         // write-back without having passed through A_Line; the other stored cases do the same.
         j.A_Line(0, 0, 1, 1);
         j.EntLine[0].y2 = v;
         EntAll(j);
     }},
    {"StoredCircle",
     [](TJGdata& j, double v) {
         j.A_Circle(0, 0, 1);
         j.EntCirc[0].cx = v;
         EntAll(j);
     }},
    {"StoredMark",
     [](TJGdata& j, double v) {
         j.A_Mark(0, 0, 1, 0, 1);
         j.EntMark[0].ang = v;
         EntAll(j);
     }},
    {"StoredSolid4",
     [](TJGdata& j, double v) {
         j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
         j.EntSld4[0].x4 = v;
         EntAll(j);
     }},
    {"StoredArcOfACurve",
     [](TJGdata& j, double v) {
         // The one stored case here that goes through S_EntAllp, so the variant that writes chains
         // is covered with an entity that is not a line.
         j.A_Arc(0, 0, 1, 0, 90, 1, 0);
         j.EntArc[0].ea = v;
         j.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
     }},
};

class NonFiniteWriter : public ::testing::TestWithParam<WriterCase> {};

// Finds the upper-case spellings anywhere in a line, inside a quoted text too. Texts used in the
// cases must therefore not contain these letters; the tables use "a" or an empty text.
bool HoldsNonFinite(const Lines& lines)
{
    for (const std::string& l : lines) {
        if (l.find("INF") != std::string::npos || l.find("NAN") != std::string::npos) return true;
    }
    return false;
}

TEST_P(NonFiniteWriter, DropsWhatAFiniteValueWouldWrite)
{
    TJGdata finite;
    finite.S_Init();
    GetParam().write(finite, 1.5);
    const Lines written = CommandLines(finite);
    // Without any finite output the comparison by line count below would have nothing to measure
    // against.
    ASSERT_FALSE(written.empty());
    for (const double v : kNonFinite) {
        TJGdata j;
        j.S_Init();
        GetParam().write(j, v);
        const Lines lines = CommandLines(j);
        EXPECT_FALSE(HoldsNonFinite(lines)) << v << ": " << testing::PrintToString(lines);
        // Fewer rather than none, since attribute and closing lines may remain. A stored line with
        // 1.5 gives lg0, ly0, lc1, lt1 and its coordinates; at least the coordinates must be gone.
        EXPECT_LT(lines.size(), written.size()) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, NonFiniteWriter, ::testing::ValuesIn(kWriters), test_support::CaseName);

// Every number argument of every command writer, one case per argument:
// the writer is called with `base` (which it writes) and the one argument
// replaced by a non-finite value.
struct ArgumentsCase {
    const char* writer;
    const char* arguments;  // the names of the number arguments, blank-separated
    // One value per name in arguments and in the same order; together they must form a command
    // that is written.
    std::vector<double> base;
    void (*write)(TJGdata&, const std::vector<double>& a);
};

// The position of a name must match the subscript the lambda uses: in Arc, "h" is the sixth name
// and is passed as a[5]. The generic lambdas still convert to the pointer type of write because
// they capture nothing.
const ArgumentsCase kArgumentWriters[] = {
    {"Line", "x1 y1 x2 y2", {0, 0, 1, 1}, [](TJGdata& j, const auto& a) { j.S_Line(a[0], a[1], a[2], a[3]); }},
    {"PLineSet",
     "x1 y1 x2 y2",
     {0, 0, 1, 1},
     [](TJGdata& j, const auto& a) {
         j.S_PLineSet(a[0], a[1], a[2], a[3]);
         j.S_PLineSet(1, 1, 2, 2);
         j.S_PLine();
     }},
    {"Ten", "x y", {1, 2}, [](TJGdata& j, const auto& a) { j.S_Ten(a[0], a[1]); }},
    {"Mark", "x y bai ang", {1, 2, 3, 4}, [](TJGdata& j, const auto& a) { j.S_Mark(a[0], a[1], a[2], a[3], 1); }},
    {"Circle", "x y r", {1, 2, 3}, [](TJGdata& j, const auto& a) { j.S_Circle(a[0], a[1], a[2]); }},
    {"Arc",
     "x y r sa ea h ka",
     {1, 2, 3, 0, 90, 1, 0},
     [](TJGdata& j, const auto& a) { j.S_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {"Text", "x1 y1 x2 y2", {1, 2, 1, 0}, [](TJGdata& j, const auto& a) { j.S_Text(1, a[0], a[1], a[2], a[3], u"a"); }},
    {"Dim",
     "lx1 ly1 lx2 ly2 tx1 ty1 tx2 ty2",
     {0, 0, 10, 0, 5, 1, 1, 0},
     [](TJGdata& j, const auto& a) { j.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"a"); }},
    {"DimDefaultText",
     "lx1 ly1 lx2 ly2 tx1 ty1 tx2 ty2",
     {0, 0, 10, 0, 5, 1, 1, 0},
     [](TJGdata& j, const auto& a) { j.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u""); }},
    {"Solid2", "x1 y1 x2 y2", {0, 0, 1, 1}, [](TJGdata& j, const auto& a) { j.S_Solid2(a[0], a[1], a[2], a[3]); }},
    {"Solid3",
     "x1 y1 x2 y2 x3 y3",
     {0, 0, 1, 0, 0, 1},
     [](TJGdata& j, const auto& a) { j.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); }},
    {"Solid4",
     "x1 y1 x2 y2 x3 y3 x4 y4",
     {0, 0, 1, 0, 1, 1, 0, 1},
     [](TJGdata& j, const auto& a) { j.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"SolidC",
     "x y r h ka sa da",
     {0, 0, 1, 1, 0, 0, 90},
     [](TJGdata& j, const auto& a) { j.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
    {"SolidD",
     "x y r h ka sa da",
     {0, 0, 1, 1, 0, 0, 90},
     [](TJGdata& j, const auto& a) { j.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
    {"SolidO",
     "x y r h ka sa da ri",
     {0, 0, 2, 1, 0, 0, 90, 1},
     [](TJGdata& j, const auto& a) { j.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"SolidG",
     "x y r h ka sa da ri",
     {0, 0, 2, 1, 0, 0, 90, 1},
     [](TJGdata& j, const auto& a) { j.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"MjsFreeSize", "mw mh md", {2, 3, 0.5}, [](TJGdata& j, const auto& a) { j.S_Mjs(0, a[0], a[1], a[2], 1, 0); }},
    {"Area",
     "x1 y1 x2 y2",
     {0, 0, 10, 10},
     [](TJGdata& j, const auto& a) {
         j.AreaX1 = a[0];
         j.AreaY1 = a[1];
         j.AreaX2 = a[2];
         j.AreaY2 = a[3];
         j.S_Area();
     }},
};

struct ArgumentCase {
    // Points into kArgumentWriters, which has static storage, so it stays valid for as long as the
    // tests run.
    const ArgumentsCase* writer;
    std::size_t index;
    std::string name;  // writer and argument
};

// Splits the names at blanks and numbers them from 0: "x1 y1 x2 y2" of Line becomes Line_x1 with
// index 0 up to Line_y2 with index 3.
std::vector<ArgumentCase> EveryArgument()
{
    std::vector<ArgumentCase> cases;
    for (const ArgumentsCase& w : kArgumentWriters) {
        std::istringstream names(w.arguments);
        std::string arg;
        std::size_t index = 0;
        while (names >> arg) cases.push_back({&w, index++, std::string(w.writer) + "_" + arg});
        // Evaluated while the parameter list is built, not inside a test. A missing name would
        // leave an argument untried; a surplus one would make the test index past the end of base.
        EXPECT_EQ(index, w.base.size()) << w.writer;  // one name per argument
    }
    return cases;
}

class NonFiniteArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(NonFiniteArgument, DropsTheCommand)
{
    const ArgumentsCase& w = *GetParam().writer;
    TJGdata finite;
    finite.S_Init();
    w.write(finite, w.base);
    const Lines written = CommandLines(finite);
    ASSERT_FALSE(written.empty());
    for (const double v : kNonFinite) {
        // A fresh copy for each value keeps the other arguments finite, so a drop can be put down
        // to this one argument.
        std::vector<double> args = w.base;
        args[GetParam().index] = v;
        TJGdata j;
        j.S_Init();
        w.write(j, args);
        const Lines lines = CommandLines(j);
        EXPECT_FALSE(HoldsNonFinite(lines)) << v << ": " << testing::PrintToString(lines);
        EXPECT_LT(lines.size(), written.size()) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, NonFiniteArgument, ::testing::ValuesIn(EveryArgument()), test_support::CaseName);

// A dropped size command must leave the working state as S_Init set it. If the values were taken
// over without being written, a later comparison with them would treat the size as already sent.
TEST(NonFinite, DroppedFreeTextSizeChangesNoWorkingValue)
{
    TJGdata j;
    j.S_Init();
    j.S_Mjs(0, kInf, 2, 0, 1, 0);
    const auto w = A::Working(j);
    EXPECT_EQ(j.t_MemN, 0);
    // Still raised, so the text kind counts as not yet written.
    EXPECT_TRUE(w.FlgMjs);
    EXPECT_EQ(w.Mjs, 1);
    EXPECT_EQ(w.MjsW, 2.0);
}

TEST(NonFinite, DimensionWhoseLengthIsNoNumberHasNoDefaultText)
{
    // Finite ends whose distance overflows: no default text to write.
    TJGdata j;
    // The length would be 3e308, above the largest double of about 1.8e308, so it becomes infinite
    // although both ends are finite. The whole dimension goes, its msg line included.
    j.S_Dim(-1.5e308, 0, 1.5e308, 0, 0, 0, 1, 0, u"");
    EXPECT_EQ(j.t_MemN, 0);
    // With a text given no length is needed, and the same ends are written.
    j.S_Dim(-1.5e308, 0, 1.5e308, 0, 0, 0, 1, 0, u"long");
    EXPECT_EQ(CommandLines(j), (Lines{"msg", "-1.5E308 0 1.5E308 0", "cs 0 0 1 0 \"long"}));
}

// A stored text or dimension whose sizes are no number is dropped whole:
// written through its attribute lines, it would come out at another size.
TEST(NonFinite, StoredTextsAndDimensionsAreDroppedWhole)
{
    // Stricter than counting lines: output equal to that of an empty store means that no attribute
    // line of the dropped entity is left either.
    TJGdata empty;
    EntAll(empty);
    for (const double v : kNonFinite) {
        TJGdata text;
        text.A_Text(1, 0, 0, 1, 0, u"a");
        text.EntText[0].mw = v;
        EntAll(text);
        EXPECT_EQ(CommandLines(text), CommandLines(empty)) << v;

        TJGdata dim;
        dim.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"a");
        // A dimension carries its own text record, so the size inside that record has to be
        // checked as well.
        dim.EntDim[0].txt.mh = v;
        EntAll(dim);
        EXPECT_EQ(CommandLines(dim), CommandLines(empty)) << v;
    }
}

// A curve's line that is dropped does not leave its chain open.
TEST(NonFinite, CurveWithADroppedLineStillClosesItsChain)
{
    TJGdata j;
    // The temp-file reader builds the curve here: both lines read between pl and # get the same
    // curve number.
    for (const std::u16string_view line : {u"pl", u"0 0 1 1", u"1 1 2 2", u"#"}) A::ReadTempLine(j, line);
    ASSERT_EQ(j.EntLineN, 2);
    j.EntLine[1].x2 = kInf;
    // Called after the reading so that the group, layer, colour and line type are due to be
    // written, as the expected lines show.
    j.S_Init();
    j.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    // The closing # must come out although the last segment is gone; otherwise coordinate lines
    // that follow would be read as part of this curve.
    EXPECT_EQ(CommandLines(j), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 1", "#"}));
}

}  // namespace
