// Where a remembered window position ends up with the screens of today: the
// nearest work area, the smallest move onto it, and a window larger than it.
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
        {"one pixel past the right edge", {1638, 100}, kDialog, {kLeft}, {1637, 100}},
        {"under the task bar", {100, 900}, kDialog, {kLeft}, {100, 781}},
        {"above and left of the screen", {-100000, -100000}, kDialog, {kLeft}, {0, 0}},
        {"far below and right", {5000, 5000}, kDialog, {kLeft}, {1637, 781}},
        {"the int32 extremes", {INT32_MAX, INT32_MIN}, kDialog, {kLeft}, {1637, 0}},
        {"on the second screen: kept", {2000, 300}, kDialog, {kLeft, kRight}, {2000, 300}},
        {"above the second screen's top", {2000, 0}, kDialog, {kLeft, kRight}, {2000, 100}},
        {"mostly on the second screen: onto it", {1800, 300}, kDialog, {kLeft, kRight}, {1920, 300}},
        {"mostly on the first screen: onto it", {1700, 300}, kDialog, {kLeft, kRight}, {1637, 300}},
        {"on neither, nearest the second", {3300, 500}, kDialog, {kLeft, kRight}, {2917, 500}},
        {"on neither, nearest the first", {-500, 500}, kDialog, {kLeft, kRight}, {0, 500}},
        {"in the gap below the first, beside the second's bottom", {1700, 1100}, kDialog, {kLeft, kRight}, {1920, 865}},
        {"wider and taller than the screen: top-left on it", {-50, -50}, {900, 700}, {{0, 0, 800, 600}}, {0, 0}},
        {"wider only: left edge on it", {300, 100}, {900, 300}, {{0, 0, 800, 600}}, {0, 100}},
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

}  // namespace
