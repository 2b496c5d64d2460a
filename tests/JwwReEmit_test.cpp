// Writing the store back: exact output for the cases that matter, and the
// library's linear S_EntAll / S_EntAllp against the literal reference on
// many random stores, Escape tests included.
#include "jww/JwwGaibu.h"

#include "RandomStore.h"
#include "ReEmitOracle.h"
#include "jww/internal/TJGdataInternals.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Stores entities through the A_ methods, writes them back with S_EntAll or S_EntAllp and compares
// the buffer, of which the first t_MemN entries are in use, line by line. The fixed cases cover
// attribute lines, overrides, curve chains and aborts; the random ones run the library and a
// reference on equal stores and also compare the number of Escape tests and the working state.
// Escape is simulated by a static script installed as the key probe, so a test must arm it before
// the run it is meant for.
Lines Buffer(const TJGdata& j)
{
    Lines out;
    for (std::int32_t k = 0; k < j.t_MemN; ++k) out.push_back(ramus::EncodeUtf8(j.t_Mem[static_cast<std::size_t>(k)]));
    return out;
}

// The Escape key as a script: down at the fireAt-th test (1-based; 0 never),
// and with stayDown at every test from then on.
struct EscScript {
    // Static because the probe is a plain function without a context argument. The counters are
    // therefore shared by all tests and keep their values until Arm resets them.
    static inline int calls = 0;
    static inline int fireAt = 0;
    static inline bool stayDown = false;
    // Counts the test first and then decides. With fireAt 3 the first two calls give false and the
    // third true; the fourth gives true again if stayDown is set and false if not.
    static bool Probe()
    {
        ++calls;
        return fireAt > 0 && (stayDown ? calls >= fireAt : calls == fireAt);
    }
    // Also resets the count, so the position is counted from here and not from the start of the
    // test.
    static void Arm(int at, bool down = false)
    {
        calls = 0;
        fireAt = at;
        stayDown = down;
    }
};

// Gives each test a store that is ready for writing and a key that is never down. The probe in
// force before is put back afterwards, so other tests in the same program are not affected.
class ReEmit : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = ramus::SetEscKeyProbe(&EscScript::Probe);
        EscScript::Arm(0);
        // After S_Init the group and layer count as not yet written, which is why even an empty
        // store yields lg0 and ly0.
        j.S_Init();
    }
    void TearDown() override { ramus::SetEscKeyProbe(previous_); }

    void All(std::int32_t a1 = -1, std::int32_t a2 = -1, std::int32_t a3 = -1, std::int32_t a4 = -1,
             std::int32_t a5 = -1, std::int32_t a6 = -1, std::int32_t a7 = -1, std::int32_t a8 = -1)
    {
        j.S_EntAll(a1, a2, a3, a4, a5, a6, a7, a8);
    }
    void AllP() { j.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); }
    // The line runs from the origin to (x2, 0), so x2 identifies it in the expected output. The
    // curve number is set on the record just added, since A_Line takes none.
    void Line(double x2, std::int32_t curve)
    {
        j.A_Line(0, 0, x2, 0);
        j.EntLine[static_cast<std::size_t>(j.EntLineN) - 1].CrvNo = curve;
    }

    TJGdata j;

private:
    ramus::EscKeyProbe previous_ = nullptr;
};

TEST_F(ReEmit, EmptyStoreWritesOnlyTheClosingLayerGroupAndLayerOnce)
{
    All();
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0"}));
    All();
    // The buffer is not emptied between the calls, so an equal result means that the second call
    // appended nothing.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0"})) << "the second call finds nothing changed";
}

TEST_F(ReEmit, DrawingSizeFlagComesFirst)
{
    j.Zusun = true;
    j.CurLGrp = 3;
    // The closing lines return to the current group, so they name group 3 even though no entity
    // was written.
    AllP();
    EXPECT_EQ(Buffer(j), (Lines{"bz", "lg3", "ly0"}));
}

TEST_F(ReEmit, BlocksWriteNothing)
{
    // Index entry and record are made by hand and must agree, with count and list size both 1.
    // Group 7 is a marker: had the attributes of the block been written, lg7 would appear.
    TJGdataInternals::AddEntNo(j, 8, 0);
    j.EntBlk.resize(1);
    j.EntBlkN = 1;
    j.EntBlk[0].att.LGrp = 7;
    All();
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0"}));
}

TEST_F(ReEmit, SameAttributesAreWrittenOnceBeforeTwoLines)
{
    j.A_Line(0, 0, 1, 0);
    j.A_Line(0, 0, 2, 0);
    All();
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "0 0 2 0"}));
}

TEST_F(ReEmit, EveryCommandOfALineInOrderWithWidthAndFlags)
{
    j.WidF = true;
    j.A_Line(TJwwEntAttr{0, 10, 11, 5, 6, 7, 24}, 0, 0, 1, 0);
    All();
    // Group and layer are written as one hexadecimal digit, 10 as A and 11 as B. The closing lg0
    // and ly0 follow because the line left another group and layer in force.
    EXPECT_EQ(Buffer(j), (Lines{"lgA", "lyB", "lc5", "lt6", "lw7", "z5", "0 0 1 0", "lg0", "ly0"}));
}

TEST_F(ReEmit, LayerGroupOverrideCountsOnlyWithinRange)
{
    // 15 is the last group accepted and puts both lines into F, so the second needs no new group
    // line. 16 is ignored and behaves like -1. In those cases ly0 comes again after lg3: a change
    // of group makes the layer due once more although its number is the same.
    struct {
        std::int32_t a1;
        Lines expected;
    } const cases[] = {
        {15, {"lgF", "ly0", "lc1", "lt1", "0 0 1 0", "0 0 2 0", "lg0", "ly0"}},
        {16, {"lg2", "ly0", "lc1", "lt1", "0 0 1 0", "lg3", "ly0", "0 0 2 0", "lg0", "ly0"}},
        {-1, {"lg2", "ly0", "lc1", "lt1", "0 0 1 0", "lg3", "ly0", "0 0 2 0", "lg0", "ly0"}},
    };
    for (const auto& c : cases) {
        TJGdata k;
        k.S_Init();
        k.A_LGrp(2);
        k.A_Line(0, 0, 1, 0);
        k.A_LGrp(3);
        k.A_Line(0, 0, 2, 0);
        k.S_EntAll(c.a1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(Buffer(k), c.expected) << "a1 = " << c.a1;
    }
}

TEST_F(ReEmit, ColourTenIsALineColourForLinesAndTheExplicitColourForSolids)
{
    j.A_Line(0, 0, 1, 0);
    j.A_Solid2(0, 0, 1, 0);
    // The last override, 255, shows up only with the solid: the line gets a bare lc10, and the
    // solid then needs lc10 255 although the colour number has not changed.
    All(-1, -1, 10, -1, -1, -1, -1, 255);
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc10", "lt1", "0 0 1 0", "lc10 255", "sl 0 0 1 0"}));
}

TEST_F(ReEmit, SolidOfColourTenWritesItsOwnColourValue)
{
    j.A_Col(10, 0);
    j.A_SCol(65280);
    j.A_Solid2(0, 0, 1, 0);
    j.A_Col(3, 0);
    j.A_Solid3(0, 0, 1, 0, 1, 1);
    All();
    // The colour value goes with colour 10 alone; the second solid has colour 3 and gets lc3
    // without a value.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc10 65280", "sl 0 0 1 0", "lc3", "sl 0 0 1 0 1 1"}));
}

TEST_F(ReEmit, OnlyTwoOfTheSolidsWriteAWidth)
{
    j.WidF = true;
    j.A_Wid(4);
    j.A_Solid2(0, 0, 1, 0);
    j.A_SolidC(0, 0, 1, 1, 0, 0, 1, 0);
    j.A_Wid(5);
    j.A_SolidO(0, 0, 2, 1, 0, 0, 1, 1);
    j.A_SolidD(0, 0, 1, 1, 0, 0, 1, 0);
    All();
    // The so solid is stored with width 5 while 4 is in force, yet no lw line precedes it. lw5
    // appears only at the se solid, which does write its width.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lw4", "sl 0 0 1 0", "sc 0 0 1 1 0 0 1 0", "so 0 0 2 1 0 0 1 1",
                                "lw5", "se 0 0 1 1 0 0 1 0"}));
}

TEST_F(ReEmit, TextColourOverrideTurnsTheTextIntoTheFreeKind)
{
    // The sizes 4, 4.5 and 0.5 in the expected cn0 line come from this row. The colour 7 is
    // replaced by the override 2, and because a fixed kind cannot carry another colour the command
    // changes from cn5 to cn0.
    j.Mojisyu[5] = TJwwMojisyu{4, 4.5, 0.5, 7};
    j.A_Mjs(5, 0, 0, 0, 0, 0);
    j.A_Text(0, 1, 2, 1, 0, u"abc");
    struct {
        std::int32_t a6, a7;
        Lines expected;
    } const cases[] = {
        {-1, -1, {"lg0", "ly0", "cn5", "cc0", "cn\"$<ＭＳ ゴシック>", "ch 1 2 1 0 \"abc"}},
        {2, -1, {"lg0", "ly0", "cn0 4 4.5 0.5 2", "cc0", "cn\"$<ＭＳ ゴシック>", "ch 1 2 1 0 \"abc"}},
        {-1, 3, {"lg0", "ly0", "cn5", "cc3", "cn\"$<ＭＳ ゴシック>", "ch 1 2 1 0 \"abc"}},
    };
    for (const auto& c : cases) {
        // Together these two calls start each case with an empty buffer and with all settings due
        // to be written again.
        j.StopJwwGaibu();
        j.S_Init();
        // Line colour, type and width overrides do not reach a text.
        All(-1, -1, 9, 9, 9, c.a6, c.a7, -1);
        EXPECT_EQ(Buffer(j), c.expected) << "a6 = " << c.a6 << ", a7 = " << c.a7;
    }
}

TEST_F(ReEmit, DimensionTakesItsPenFromItsLineAndItsTextSettingsFromItsText)
{
    j.A_Mjs(2, 0, 0, 0, 0, 0);
    // The empty text makes the writer put in the length: from 0 0 to 3 4 it is the root of 9 + 16,
    // so the text comes out as 5.
    j.A_Dim(TJwwEntAttr{0, 1, 2, 3, 4, 0, 1}, 0, 0, 3, 4, 1, 1, 1, 0, u"");
    TJwwEntDim& d = j.EntDim[0];
    d.lin.att.Col = 6;  // the pen comes from the line, the group from the dimension
    // A decoy: group 9 must not appear, since the expected lg1 comes from the record of the
    // dimension itself.
    d.lin.att.LGrp = 9;
    All();
    EXPECT_EQ(Buffer(j), (Lines{"lg1", "ly2", "lc6", "lt4", "cn2", "cc0", "cn\"$<ＭＳ ゴシック>", "z1", "msg",
                                "0 0 3 4", "cs 1 1 1 0 \"5", "lg0", "ly0"}));
}

TEST_F(ReEmit, PointsTakeThePointColourAndNoLineType)
{
    j.A_PCol(4, 0);
    j.A_Ten(1, 2);
    j.A_Mark(1, 2, 2, 0, 3);
    // The line type override 7 is passed to show that no lt line comes out for points. pn4 is
    // written once and serves both.
    All(-1, -1, -1, 7, -1, -1, -1, -1);
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "pn4", "pt 1 2", "pt 1 2 2 0 3"}));
}

TEST_F(ReEmit, AllWritesCurveLinesOneByOne)
{
    Line(1, 1);
    Line(2, 1);
    All();
    // S_EntAll pays no attention to the curve number, so no pl or # appears.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "0 0 2 0"}));
}

TEST_F(ReEmit, AllpWritesOtherEntitiesFirstThenOneChainPerCurve)
{
    Line(1, 2);  // A
    Line(2, 1);  // B
    j.A_Circle(0, 0, 1);
    Line(3, 2);  // C
    Line(4, 0);  // D
    AllP();
    // The first pass writes the circle and D in store order. The chains follow by curve number,
    // not by store order: B for curve 1, then A and C for curve 2.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "0 0 4 0", "pl", "0 0 2 0", "#", "pl",
                                "0 0 1 0", "0 0 3 0", "#"}));
}

TEST_F(ReEmit, AllpCurveNumbersThatNoLineCarriesWriteNothing)
{
    Line(1, 3);
    Line(2, 1);
    Line(3, -2);  // a negative number is no curve
    AllP();
    // Number 2 has no line and must not leave an empty pl and # pair. The line with -2 goes out in
    // the first pass.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 3 0", "pl", "0 0 2 0", "#", "pl", "0 0 1 0", "#"}));
    EXPECT_EQ(EscScript::calls, 1 + 3) << "one test in the first pass, one per curve number 1..3";
}

TEST_F(ReEmit, AllpChangedAttributesFallInsideTheChain)
{
    Line(1, 1);
    j.A_Col(3, 0);
    j.A_Attr(2);
    Line(2, 1);
    AllP();
    // The chain is already open when the second line needs its new colour and flag, so these lines
    // stand between the coordinates.
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "lc3", "z2", "0 0 2 0", "#"}));
}

TEST_F(ReEmit, AllpDegenerateCurveLineKeepsItsBrackets)
{
    Line(1, 1);
    // Set after storing; the segment becomes 0 0 0 0.
    j.EntLine[0].x2 = 0;  // stored degenerate: its writer drops the segment
    AllP();
    EXPECT_EQ(Buffer(j), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "#"}));
}

TEST_F(ReEmit, EscapeAtTheFirstTestDiscardsTheBufferAndTheStore)
{
    // Both writers must treat an abort alike, so they run through the same steps by member
    // pointer.
    for (auto run : {&TJGdata::S_EntAll, &TJGdata::S_EntAllp}) {
        TJGdata k;
        k.S_Init();
        k.SendMem(u"h#written before");
        k.A_Line(0, 0, 1, 0);
        EscScript::Arm(1);
        (k.*run)(-1, -1, -1, -1, -1, -1, -1, -1);
        // The line sent before the run is discarded too, not just what the run itself wrote.
        EXPECT_EQ(Buffer(k), (Lines{"lg0", "ly0"})) << "only the closing lines, forced by the flags";
        EXPECT_EQ(EscScript::calls, 1);
    }
}

TEST_F(ReEmit, EscapeIsTestedBeforeEveryHundredthEntity)
{
    // The x end is 1 throughout, so the line with n = 0 is not degenerate either.
    for (int n = 0; n < 250; ++n) j.A_Line(0, 0, 1, n);
    All();
    EXPECT_EQ(EscScript::calls, 3) << "before positions 0, 100 and 200";

    EscScript::Arm(3);
    j.StopJwwGaibu();
    All();
    // The lines before position 200 had already put out the group and layer. The working state
    // still counts them as written, so nothing follows the discarded buffer.
    EXPECT_EQ(Buffer(j), Lines{}) << "aborted at position 200; the closing lines find nothing changed";
}

TEST_F(ReEmit, EscapeInTheSecondPassDiscardsTheFirstPassToo)
{
    // Group 5 differs from that of the entities, so the closing lines have something to write even
    // after an abort this late.
    j.CurLGrp = 5;
    j.A_Circle(0, 0, 1);
    Line(1, 1);
    Line(2, 2);
    EscScript::Arm(3);  // first pass, curve 1, then curve 2
    AllP();
    EXPECT_EQ(Buffer(j), (Lines{"lg5", "ly0"}));
    EXPECT_EQ(EscScript::calls, 3);
}

TEST_F(ReEmit, TheStoreIsNotChanged)
{
    Line(1, 2);
    j.A_Text(0, 0, 0, 1, 0, u"t");
    AllP();
    All();
    EXPECT_EQ(j.EntN, 2);
    EXPECT_EQ(j.EntLine[0].CrvNo, 2);
    EXPECT_EQ(j.EntText[0].st, u"t");
}

// ---------------------------------------------------------------------------
// The library against the literal reference on random stores.
// ---------------------------------------------------------------------------

struct RunResult {
    Lines lines;
    int escCalls = 0;
    TJGdataInternals::WorkingState w;
};

// Everything chosen at random is fixed here before a run, so library and reference can be given
// the same task.
struct Scenario {
    std::uint64_t seed;
    random_store::Options store;
    reemit_oracle::Overrides a;
    bool polylines;
    bool initFirst;
    int escAt;
    bool escStaysDown;
};

// Fills a new store from the seed, so two calls with the same scenario start from equal stores.
// The line sent beforehand shows whether an abort discards earlier output, and the script is armed
// last so that the count begins with the run.
RunResult RunScenario(const Scenario& s, bool reference)
{
    TJGdata j;
    random_store::Fill(j, s.seed, s.store);
    if (s.initFirst) j.S_Init();
    j.SendMem(u"h#before");
    EscScript::Arm(s.escAt, s.escStaysDown);
    const auto& a = s.a;
    if (reference) {
        s.polylines ? reemit_oracle::EntAllp(j, a) : reemit_oracle::EntAll(j, a);
    } else {
        s.polylines ? j.S_EntAllp(a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8)
                    : j.S_EntAll(a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
    }
    return RunResult{Buffer(j), EscScript::calls, TJGdataInternals::Working(j)};
}

// Gives -1, no override, when the first draw hits, otherwise one of the choices. The list must not
// be empty, as the upper bound is its size minus one.
std::int32_t RandomOverride(random_store::Gen& g, std::initializer_list<std::int32_t> choices)
{
    if (g.Chance(60)) return -1;
    const auto k = static_cast<std::size_t>(g.Int(0, static_cast<int>(choices.size()) - 1));
    return choices.begin()[k];
}

class ReEmitAgainstReference : public ::testing::Test {
protected:
    void SetUp() override { previous_ = ramus::SetEscKeyProbe(&EscScript::Probe); }
    void TearDown() override { ramus::SetEscKeyProbe(previous_); }

private:
    ramus::EscKeyProbe previous_ = nullptr;
};

TEST_F(ReEmitAgainstReference, SameLinesSameEscapeTestsSameStateOnRandomStores)
{
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        random_store::Gen g(seed * 7919);
        Scenario s;
        s.seed = seed;
        // Up to 350 entities cross the positions 100, 200 and 300 at which Escape is tested; the
        // small counts bring in empty and nearly empty stores.
        s.store.entities = g.Chance(10) ? g.Int(0, 3) : g.Int(1, 350);
        s.store.largestCurve = g.Chance(15) ? 0 : g.Int(1, g.Chance(50) ? 8 : 60);
        s.store.wild = g.Chance(50);
        // Values inside and outside the accepted range are mixed, such as 15 and 16 for the group.
        // A braced list is evaluated left to right, so the draws keep their order and a seed gives
        // the same scenario again.
        s.a = reemit_oracle::Overrides{RandomOverride(g, {0, 15, 16, -2}), RandomOverride(g, {0, 7, 99}),
                                       RandomOverride(g, {10, 3, -5, 0}),  RandomOverride(g, {2, -4}),
                                       RandomOverride(g, {3, -7, 40000}),  RandomOverride(g, {2, 0, -3}),
                                       RandomOverride(g, {3, 9, -2}),      g.Int(-5, 16777220)};
        s.polylines = g.Chance(60);
        s.initFirst = g.Chance(85);
        s.escStaysDown = g.Chance(30);

        // How many Escape tests an uninterrupted run makes decides where the
        // key can go down: never, at the first test, at the last, or between.
        s.escAt = 0;
        // The trial run needs escAt at 0, or an abort would cut the count short.
        const int tests = RunScenario(s, true).escCalls;
        switch (g.Int(0, 3)) {
            case 0:
                s.escAt = 0;
                break;
            case 1:
                s.escAt = 1;
                break;
            case 2:
                // With no tests at all this is 0, which means never; the random branch below uses
                // 1 instead to keep its range valid.
                s.escAt = tests;
                break;
            default:
                s.escAt = g.Int(1, tests > 0 ? tests : 1);
                break;
        }

        const RunResult expected = RunScenario(s, true);
        const RunResult actual = RunScenario(s, false);
        // Names seed, writer and Escape position, which is what it takes to repeat a failing case.
        SCOPED_TRACE("seed " + std::to_string(seed) + (s.polylines ? " S_EntAllp" : " S_EntAll") + ", Escape at test " +
                     std::to_string(s.escAt));
        ASSERT_EQ(actual.lines, expected.lines);
        ASSERT_EQ(actual.escCalls, expected.escCalls);
        const auto& w = actual.w;
        const auto& x = expected.w;
        ASSERT_TRUE(w.FlgLGrp == x.FlgLGrp && w.FlgLay == x.FlgLay && w.FlgCol == x.FlgCol && w.FlgLtp == x.FlgLtp &&
                    w.FlgWid == x.FlgWid && w.FlgMjs == x.FlgMjs && w.FlgMbs == x.FlgMbs && w.FlgFont == x.FlgFont &&
                    w.FlgPCol == x.FlgPCol && w.FlgSCol == x.FlgSCol);
        ASSERT_TRUE(w.LGrp == x.LGrp && w.Lay == x.Lay && w.Col == x.Col && w.Ltp == x.Ltp && w.Wid == x.Wid &&
                    w.Mjs == x.Mjs && w.MjsW == x.MjsW && w.MjsH == x.MjsH && w.MjsD == x.MjsD && w.MjsC == x.MjsC &&
                    w.Mbs == x.Mbs && w.Font == x.Font && w.PtCol == x.PtCol && w.SlCol == x.SlCol);
    }
}

// Curve numbers far above the number of lines: the Escape key is still
// tested once per number, and the chains come out in number order.
TEST_F(ReEmitAgainstReference, SparseLargeCurveNumbers)
{
    // Repeated, unordered and widely spaced. The colour c % 9 + 1 gives 6 for 5000 and 4 for 3, so
    // neighbouring lines differ in colour, and the points in between give the first pass something
    // to write.
    const std::int32_t numbers[] = {5000, 3, 5000, 4999, 3, 1, 7};
    Lines results[2];
    int calls[2];
    for (int reference = 0; reference < 2; ++reference) {
        TJGdata j;
        j.S_Init();
        for (std::int32_t c : numbers) {
            j.A_Col(c % 9 + 1, 0);
            j.A_Line(0, 0, c, 1);
            j.EntLine[static_cast<std::size_t>(j.EntLineN) - 1].CrvNo = c;
            j.A_Ten(c, 0);
        }
        EscScript::Arm(0);
        if (reference)
            reemit_oracle::EntAllp(j, reemit_oracle::Overrides{-1, -1, -1, -1, -1, -1, -1, -1});
        else
            j.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
        results[reference] = Buffer(j);
        calls[reference] = EscScript::calls;
    }
    EXPECT_EQ(results[0], results[1]);
    // The 14 entities of the first pass need one test, at position 0. The second pass tests once
    // for each number from 1 to 5000, although five of them carry lines.
    EXPECT_EQ(calls[0], 1 + 5000);
    EXPECT_EQ(calls[0], calls[1]);
}

}  // namespace
