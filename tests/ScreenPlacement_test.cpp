// Where a remembered window position ends up with the screens of today: kept
// while a piece of its title bar lies on some screen, else the nearest work
// area, the smallest move onto it, and a window larger than it.
#include "app/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct Case {
    const char* name;
    ScreenPos pos;
    ScreenSize size;
    std::vector<ScreenRect> areas;
    ScreenPos placed;
};

// A screen of 1920 x 1080 with a task bar of 40 at the bottom, and a second
// one of 1280 x 1024 to its right, its top 100 pixels lower.
const ScreenRect kLeft{0, 0, 1920, 1040};
const ScreenRect kRight{1920, 100, 1280, 1024};
constexpr ScreenSize kDialog{283, 259};

TEST(PlaceOnScreenTest, Table)
{
    const Case cases[] = {
        {"fully on the screen: kept", {50, 50}, kDialog, {kLeft}, {50, 50}},
        {"touching the right and bottom edges: kept", {1637, 781}, kDialog, {kLeft}, {1637, 781}},
        {"one pixel past the right edge: reachable, kept", {1638, 100}, kDialog, {kLeft}, {1638, 100}},
        {"under the task bar, the title bar above it: kept", {100, 900}, kDialog, {kLeft}, {100, 900}},
        {"above and left of the screen", {-100000, -100000}, kDialog, {kLeft}, {0, 0}},
        {"far below and right", {5000, 5000}, kDialog, {kLeft}, {1637, 781}},
        {"the int32 extremes", {INT32_MAX, INT32_MIN}, kDialog, {kLeft}, {1637, 0}},
        {"on the second screen: kept", {2000, 300}, kDialog, {kLeft, kRight}, {2000, 300}},
        {"above the second screen's top", {2000, 0}, kDialog, {kLeft, kRight}, {2000, 100}},
        {"straddling, mostly on the second screen: kept", {1800, 300}, kDialog, {kLeft, kRight}, {1800, 300}},
        {"straddling, mostly on the first screen: kept", {1700, 300}, kDialog, {kLeft, kRight}, {1700, 300}},
        {"on neither, nearest the second", {3300, 500}, kDialog, {kLeft, kRight}, {2917, 500}},
        {"on neither, nearest the first", {-500, 500}, kDialog, {kLeft, kRight}, {0, 500}},
        {"in the gap below the first, its title bar on the second's bottom: kept",
         {1700, 1100},
         kDialog,
         {kLeft, kRight},
         {1700, 1100}},
        {"in the gap below the first, below the second's bottom", {1700, 1101}, kDialog, {kLeft, kRight}, {1920, 865}},
        {"wider and taller than the screen: top-left on it", {-50, -50}, {900, 700}, {{0, 0, 800, 600}}, {0, 0}},
        {"wider only, its title bar on it: kept", {300, 100}, {900, 300}, {{0, 0, 800, 600}}, {300, 100}},
        {"wider only, its title bar above it: left and top edges on it",
         {300, -100},
         {900, 300},
         {{0, 0, 800, 600}},
         {0, 0}},
        {"a screen not at the origin", {0, 0}, kDialog, {{-1280, -200, 1280, 1024}}, {-283, 0}},
        {"no screen known: kept", {5000, 5000}, kDialog, {}, {5000, 5000}},
        {"equal distance: the first listed", {149, 2000}, {2, 2}, {{0, 0, 100, 100}, {200, 0, 100, 100}}, {98, 98}},
    };
    for (const Case& c : cases) {
        const ScreenPos p = PlaceOnScreen(c.pos, c.size, c.areas);
        EXPECT_EQ(p.Left, c.placed.Left) << c.name;
        EXPECT_EQ(p.Top, c.placed.Top) << c.name;
    }
}

// The edge of reachable: 48 x 24 pixels of the title bar on one work area.
// Screens of different sizes: kLeft and kRight as above, a third, smaller
// one above the first (kTop), and one below and left of it (kLow).
const ScreenRect kTop{0, -768, 1024, 768};
const ScreenRect kLow{-1024, 500, 1024, 768};

TEST(PlaceOnScreenTest, OnlyAnUnreachableTitleBarMoves)
{
    const std::vector<ScreenRect> two{kLeft, kRight};
    const std::vector<ScreenRect> three{kLeft, kRight, kTop};
    const std::vector<ScreenRect> four{kLeft, kRight, kTop, kLow};
    const Case cases[] = {
        // One screen: 48 columns and 24 rows of the title bar are enough.
        {"48 columns left at the right edge", {1872, 100}, kDialog, {kLeft}, {1872, 100}},
        {"47 columns left at the right edge", {1873, 100}, kDialog, {kLeft}, {1637, 100}},
        {"48 columns left at the left edge", {-235, 100}, kDialog, {kLeft}, {-235, 100}},
        {"47 columns left at the left edge", {-236, 100}, kDialog, {kLeft}, {0, 100}},
        {"24 rows above the task bar", {100, 1016}, kDialog, {kLeft}, {100, 1016}},
        {"23 rows above the task bar", {100, 1017}, kDialog, {kLeft}, {100, 781}},
        {"one row above the top", {100, -1}, kDialog, {kLeft}, {100, 0}},
        {"a window narrower than the piece, wholly on it", {1900, 100}, {20, 30}, {kLeft}, {1900, 100}},
        {"a window narrower than the piece, one column off", {1901, 100}, {20, 30}, {kLeft}, {1900, 100}},
        // Two screens of different heights, side by side.
        {"straddling the two at mid height", {1850, 500}, kDialog, two, {1850, 500}},
        {"20 columns on the first, above the second's top", {1900, 50}, kDialog, two, {1920, 100}},
        {"60 columns on the first, above the second's top", {1860, 50}, kDialog, two, {1860, 50}},
        {"on the second, 10 rows above its top", {2500, 90}, kDialog, two, {2500, 100}},
        {"past the second's right edge, 48 columns left", {3152, 500}, kDialog, two, {3152, 500}},
        {"past the second's right edge, 47 columns left", {3153, 500}, kDialog, two, {2917, 500}},
        // Three and four screens: every one counts, not only the nearest.
        {"the title bar on the third, the rest on the first", {900, -30}, kDialog, three, {900, -30}},
        {"24 columns on the third, the rest on the first", {1000, -30}, kDialog, three, {1000, 0}},
        {"above the second, beside the third", {2000, -200}, kDialog, three, {2000, 100}},
        {"beside the third, nearer the first's top", {1100, -300}, kDialog, three, {1100, 0}},
        {"left of the first, the title bar on the fourth", {-100, 1240}, kDialog, four, {-100, 1240}},
        {"left of the first, below the fourth", {-100, 1250}, kDialog, four, {-283, 1009}},
    };
    for (const Case& c : cases) {
        const ScreenPos p = PlaceOnScreen(c.pos, c.size, c.areas);
        EXPECT_EQ(p.Left, c.placed.Left) << c.name;
        EXPECT_EQ(p.Top, c.placed.Top) << c.name;
        EXPECT_EQ(CaptionReachable(c.pos, c.size, c.areas), p.Left == c.pos.Left && p.Top == c.pos.Top) << c.name;
    }
}

}  // namespace
