// Segment and polyline commands.
#include "CommandLines.h"
#include "jww/JwwGaibu.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using Lines = std::vector<std::string>;

struct SegmentCase {
    const char* name;
    double x1, y1, x2, y2;
    Lines expected;
};

class SegmentLine : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentLine, WritesOrDrops)
{
    const SegmentCase& c = GetParam();
    TJGdata jg;
    jg.S_Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(CommandLines(jg), c.expected);
}

// A segment is dropped only if the differences in x and in y are both below 1e-10. (0, 0) to
// (2e-10, 0) is written although y does not change, while 9e-11 in both directions is not enough.
const SegmentCase kSegments[] = {
    {"ArgumentOrder", 1, 2, 3, 4, {"1 2 3 4"}},
    {"Formatting", 0, 0, 10, 2.5, {"0 0 10 2.5"}},
    {"Negative", -1.5, 0.25, 1e20, -1e-5, {"-1.5 0.25 1E20 -1E-5"}},
    {"SamePoint", 5, 5, 5, 5, {}},
    {"BelowToleranceInX", 0, 0, 5e-11, 0, {}},
    {"BelowToleranceInBoth", 1, 1, 1 + 9e-11, 1 - 9e-11, {}},
    {"AboveToleranceInX", 0, 0, 2e-10, 0, {"0 0 2E-10 0"}},
    {"AboveToleranceInY", 0, 0, 0, -2e-10, {"0 0 0 -2E-10"}},
    // The test is strict: a difference of exactly the tolerance is a segment.
    {"ExactlyToleranceInX", 0, 0, 1e-10, 0, {"0 0 1E-10 0"}},
    {"ExactlyToleranceInY", 0, 0, 0, 1e-10, {"0 0 0 1E-10"}},
};

INSTANTIATE_TEST_SUITE_P(Line, SegmentLine, ::testing::ValuesIn(kSegments), test_support::CaseName);

struct PolylineCase {
    const char* name;
    std::vector<TJwwPLine> segments;
    Lines expected;
};

class Polyline : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(Polyline, WritesTheBufferedChain)
{
    const PolylineCase& c = GetParam();
    TJGdata jg;
    for (const TJwwPLine& p : c.segments) jg.S_PLineSet(p.x1, p.y1, p.x2, p.y2);
    // The counter and the vector's size are separate members that must agree after each
    // S_PLineSet.
    EXPECT_EQ(jg.t_PLineN, static_cast<std::int32_t>(c.segments.size()));
    EXPECT_EQ(jg.t_PLine.size(), c.segments.size());
    EXPECT_EQ(jg.t_MemN, 0);  // buffering writes nothing
    jg.S_PLine();
    EXPECT_EQ(CommandLines(jg), c.expected);
}

// The brackets depend on the number of buffered segments, not on what gets written. One segment
// goes out bare; from two on "pl" and "#" surround them. Zero-length segments are left out but
// still counted, so two of them give empty brackets. Segments need not join up.
const PolylineCase kPolylines[] = {
    {"Empty", {}, {}},
    {"OneSegmentNoBrackets", {{0, 0, 1, 2}}, {"0 0 1 2"}},
    {"OneZeroLengthSegment", {{3, 3, 3, 3}}, {}},
    {"TwoSegments", {{0, 0, 1, 0}, {1, 0, 1, 1}}, {"pl", "0 0 1 0", "1 0 1 1", "#"}},
    {"TwoZeroLengthSegments", {{0, 0, 0, 0}, {1, 1, 1, 1}}, {"pl", "#"}},
    {"GapsAndRepeatsKeptInOrder",
     {{5, 5, 6, 6}, {0, 0, 1, 1}, {0, 0, 1, 1}},
     {"pl", "5 5 6 6", "0 0 1 1", "0 0 1 1", "#"}},
};

INSTANTIATE_TEST_SUITE_P(Line, Polyline, ::testing::ValuesIn(kPolylines), test_support::CaseName);

TEST(PolylineBuffer, GrowsByExactlyOnePerSegment)
{
    TJGdata jg;
    for (int k = 1; k <= 5; ++k) {
        jg.S_PLineSet(k, 0, k + 1, 0);
        EXPECT_EQ(jg.t_PLineN, k);
        EXPECT_EQ(jg.t_PLine.size(), static_cast<std::size_t>(k));
        EXPECT_EQ(jg.t_PLine.back().x1, k);
        EXPECT_EQ(jg.t_PLine.back().x2, k + 1);
    }
}

// Writing does not empty the buffer. The second S_PLine writes the first segment again, now in
// brackets with the new one, and the third repeats those four lines: 1 + 4 + 4 = 9.
TEST(PolylineBuffer, KeptUntilReset)
{
    TJGdata jg;
    jg.S_PLineSet(0, 0, 1, 0);
    jg.S_PLine();
    jg.S_PLineSet(1, 0, 2, 0);
    jg.S_PLine();
    jg.S_PLine();
    EXPECT_EQ(CommandLines(jg), (Lines{"0 0 1 0", "pl", "0 0 1 0", "1 0 2 0", "#", "pl", "0 0 1 0", "1 0 2 0", "#"}));

    jg.S_PLineReset();
    EXPECT_EQ(jg.t_PLineN, 0);
    EXPECT_TRUE(jg.t_PLine.empty());
    jg.S_PLine();
    // Still the nine lines from before, so S_PLine on the emptied buffer has added nothing.
    EXPECT_EQ(jg.t_MemN, 9);
}

// Start and end each write their line at once and keep no balance, so a second end gives a second
// "#". The segment buffered first does not appear in the output and is still held afterwards.
TEST(PolylineBrackets, WrittenUnconditionallyAndIndependentOfTheBuffer)
{
    TJGdata jg;
    jg.S_PLineSet(0, 0, 1, 1);
    jg.S_PLineStart();
    jg.S_Line(0, 0, 2, 0);
    jg.S_PLineEnd();
    jg.S_PLineEnd();
    EXPECT_EQ(CommandLines(jg), (Lines{"pl", "0 0 2 0", "#", "#"}));
    EXPECT_EQ(jg.t_PLineN, 1);
}

}  // namespace
