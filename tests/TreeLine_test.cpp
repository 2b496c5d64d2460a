// The tree line: attribute commands, trunk and branches, in depth-first order.
#include "app/TreeLine.h"
#include "CommandLines.h"
#include "jww/JwwGaibu.h"
#include "support/ExpectedTree.h"
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test and runs SetUp first, so every test starts from a
// freshly initialised host and sees only the lines of its own calls.
class TreeLineTest : public ::testing::Test {
protected:
    void SetUp() override { jg.S_Init(); }

    // Sets flg together with the coordinates, marking the point as supplied. The tests use k = 1
    // for the start and k = 2 for the point aimed at.
    void SetPoint(int k, double x, double y)
    {
        jg.IPoints[static_cast<std::size_t>(k)].flg = true;
        jg.IPoints[static_cast<std::size_t>(k)].x = x;
        jg.IPoints[static_cast<std::size_t>(k)].y = y;
    }

    // The lines after the four attribute commands of the host's defaults.
    Lines Segments() const
    {
        Lines all = CommandLines(jg);
        EXPECT_GE(all.size(), 4u);
        EXPECT_EQ(Lines(all.begin(), all.begin() + 4), (Lines{"lg0", "ly0", "lc1", "lt1"}));
        return Lines(all.begin() + 4, all.end());
    }

    TJGdata jg;
};

// The lines of the expected tree from (x1, y1) toward (x2, y2).
Lines ExpectedTree(double x1, double y1, double x2, double y2, const TreeParams& p)
{
    ExpectedTreeInput t{x1, y1, x2, y2, p.levels, p.halfAngle, p.ratio};
    // With length rule 0 the given length is not passed on, so the expected trunk comes from the
    // points' distance, as in the 100.0 arguments that have no effect.
    if (p.lengthRule != 0) t.firstLength = p.firstLength;
    Lines out;
    for (const ExpectedSegment& s : ExpectedTreeSegments(t)) out.push_back(ExpectedSegmentLine(s));
    return out;
}

// Parses a segment line of four numbers, so "0 0 50 0" gives 50.
double SegmentLength(const std::string& line)
{
    std::istringstream in(line);
    double x1, y1, x2, y2;
    in >> x1 >> y1 >> x2 >> y2;
    return std::hypot(x2 - x1, y2 - y1);
}

TEST_F(TreeLineTest, TwoLevelsLineByLine)
{
    SetPoint(1, 0, 0);
    SetPoint(2, 100, 0);
    // Under rule 0 the trunk is the distance divided by the levels, 100 / 2 = 50. The branches
    // then leave its end at +90 and -90 degrees, the positive side first.
    DrawTreeLine(jg, TreeParams{2, 0, 90.0, 100.0, 1.0});
    EXPECT_EQ(CommandLines(jg), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 50 0", "50 0 50 50", "50 0 50 -50"}));
}

TEST_F(TreeLineTest, OneLevelIsTheTrunkAlone)
{
    SetPoint(1, 1, 2);
    SetPoint(2, 4, 6);
    DrawTreeLine(jg, TreeParams{1, 0, 30.0, 100.0, 0.5});
    EXPECT_EQ(Segments(), (Lines{"1 2 4 6"}));
}

TEST_F(TreeLineTest, HostAttributesAndWidth)
{
    jg.CurLGrp = 10;
    jg.CurLay = 15;
    jg.CurCol = 3;
    jg.CurLtp = 2;
    jg.CurWid = 5;
    jg.WidF = true;
    DrawTreeLine(jg, TreeParams{1, 1, 45.0, 2.0, 1.0});
    // Layer group and layer are written as hexadecimal digits, 10 as A and 15 as F. WidF adds a
    // fifth attribute line, so the whole output is compared here instead of using Segments().
    EXPECT_EQ(CommandLines(jg), (Lines{"lgA", "lyF", "lc3", "lt2", "lw5", "0 0 2 0"}));
}

TEST_F(TreeLineTest, CoincidingPointsGiveOnlyTheAttributes)
{
    SetPoint(1, 7, 7);
    SetPoint(2, 7, 7);
    DrawTreeLine(jg, TreeParams{5, 0, 45.0, 100.0, 1.0});
    EXPECT_TRUE(Segments().empty());
}

TEST_F(TreeLineTest, NoPointsWithGivenLength)
{
    // With both points left at the origin there is no direction to follow, and the trunk runs
    // along +x.
    DrawTreeLine(jg, TreeParams{2, 1, 90.0, 10.0, 0.5});
    EXPECT_EQ(Segments(), (Lines{"0 0 10 0", "10 0 10 5", "10 0 10 -5"}));
}

TEST_F(TreeLineTest, HalfAngle180WritesBothCoincidingBranches)
{
    SetPoint(2, 100, 0);
    DrawTreeLine(jg, TreeParams{2, 0, 180.0, 100.0, 1.0});
    // sin(pi) is not exactly 0 in doubles: the two branches differ only in
    // the sign of a tiny y.
    EXPECT_EQ(Segments(), (Lines{"0 0 50 0", "50 0 0 6.12323399573677E-15", "50 0 0 -6.12323399573677E-15"}));
}

TEST_F(TreeLineTest, OnlySecondPointSupplied)
{
    SetPoint(2, 0, 30);
    const TreeParams p{3, 0, 45.0, 100.0, 0.5};
    DrawTreeLine(jg, p);
    const Lines segments = Segments();
    EXPECT_EQ(segments, ExpectedTree(0, 0, 0, 30, p));
    ASSERT_EQ(segments.size(), 7u);
    // The trunk starts at the origin although point 1 was never supplied.
    EXPECT_EQ(segments[0].substr(0, 4), "0 0 ");
}

TEST_F(TreeLineTest, RatioAppliesFromTheFirstBranching)
{
    SetPoint(1, 0, 0);
    SetPoint(2, 90, 0);
    DrawTreeLine(jg, TreeParams{3, 0, 45.0, 100.0, 0.5});
    const Lines segments = Segments();
    ASSERT_EQ(segments.size(), 7u);
    // Trunk, then level 2, level 3, level 3, level 2, level 3, level 3.
    const double expected[] = {30, 15, 15, 7.5, 7.5, 7.5, 7.5};
    for (std::size_t k = 0; k < segments.size(); ++k) {
        // The lengths are recomputed from printed decimals, hence a tolerance instead of equality.
        EXPECT_NEAR(SegmentLength(segments[k]), expected[k], 1e-9) << segments[k];
    }
}

TEST(TreeLine, FifteenLevelsDepthFirst)
{
    // From the points' distance, and from a given length.
    const TreeParams params[] = {{15, 0, 20.0, 100.0, 0.8}, {15, 1, 35.0, 7.25, 0.9}};
    for (const TreeParams& p : params) {
        SCOPED_TRACE("length rule " + std::to_string(p.lengthRule));
        TJGdata jg;
        jg.S_Init();
        jg.IPoints[1] = TJwwIndPoint{.flg = true, .x = 10, .y = 20};
        jg.IPoints[2] = TJwwIndPoint{.flg = true, .x = 110, .y = 70};
        DrawTreeLine(jg, p);
        const Lines all = CommandLines(jg);
        // Each level doubles the branches, so 15 levels give 2^15 - 1 = 32767 segments. Both sizes
        // are asserted before the loop indexes the two lists.
        ASSERT_EQ(all.size(), 4u + 32767u);  // after the four attribute commands
        const Lines expected = ExpectedTree(10, 20, 110, 70, p);
        ASSERT_EQ(expected.size(), 32767u);
        for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(all[4 + k], expected[k]) << "segment " << k;
    }
}

TEST_F(TreeLineTest, BranchesBelowTheirLevelWriteNothing)
{
    // Level 3 of 2 lies past the last level, which is what ends the recursion.
    Line2(jg, 3, 2, 1.0, 0, 0, 10, 0, 1);
    EXPECT_EQ(jg.t_MemN, 0);
    Line2(jg, 2, 2, 1.0, 0, 0, 10, 0, std::numbers::pi / 2);
    // The last level still writes its two branches, and the calls below it add nothing to the
    // count.
    EXPECT_EQ(jg.t_MemN, 2);
}

}  // namespace
