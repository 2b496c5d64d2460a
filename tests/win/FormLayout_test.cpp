// The dialog's designed layout and its scaling to a monitor's DPI.
#include "app/win32/FormLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shared edges count as inside, so a control may lie flush against the border of its parent or of
// the form.
bool Inside(const LayoutRect& inner, const LayoutRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Left + inner.Width <= outer.Left + outer.Width &&
           inner.Top + inner.Height <= outer.Top + outer.Height;
}

// The comparisons are strict: rectangles that only share an edge do not overlap, and neighbours
// may touch.
bool Overlap(const LayoutRect& a, const LayoutRect& b)
{
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

TEST(FormLayoutTest, ControlsSitInTheirParentsOnTheForm)
{
    EXPECT_EQ(FormRect(*FindControl("Edit3")), (LayoutRect{16 + 104, 56 + 40, 73, 24}));
    EXPECT_EQ(FormRect(*FindControl("Button2")), (LayoutRect{100, 197 + 4, 130, 35}));
    // A name the design lacks gives nullptr, so the lookups dereferenced in these tests must name
    // existing controls.
    EXPECT_EQ(FindControl("Panel3"), nullptr);
    const LayoutRect client{0, 0, kClientWidth, kClientHeight};
    for (const ControlDesign& c : kControls) EXPECT_TRUE(Inside(FormRect(c), client)) << c.Name;
}

TEST(FormLayoutTest, ScalePixelsRoundsToTheNearest)
{
    struct Case {
        std::int32_t value, dpi, expected;
    };
    // Halves round away from zero: 13 at 144 DPI is 19.5 and gives 20, and -3 is -4.5 and gives
    // -5, where adding a half and rounding down would give -4.
    for (const Case& c : {Case{13, 96, 13}, Case{13, 120, 16}, Case{13, 144, 20}, Case{13, 192, 26},
                          Case{281, 120, 351}, Case{1, 144, 2}, Case{-3, 144, -5}, Case{0, 192, 0}}) {
        EXPECT_EQ(ScalePixels(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
    }
}

// Scaling edges instead of sizes: what touched at 96 DPI touches at every
// DPI, nothing overlaps that did not, and everything stays on the form.
TEST(FormLayoutTest, ScalingKeepsNeighboursApartAndOnTheForm)
{
    for (const std::int32_t dpi : {96, 120, 144, 168, 192}) {
        const LayoutRect client = ScaleRect({0, 0, kClientWidth, kClientHeight}, dpi);
        const LayoutRect panel1 = ScaleRect(FormRect(*FindControl("Panel1")), dpi);
        const LayoutRect panel2 = ScaleRect(FormRect(*FindControl("Panel2")), dpi);
        // Exact equality needs the shared edge rounded once. At 144 DPI, a top of 1 and a height
        // of 1 scale to edges 2 and 3; rounding the height by itself would end at 4, past a
        // neighbour that starts at 3.
        EXPECT_EQ(panel1.Top + panel1.Height, panel2.Top) << dpi;
        EXPECT_EQ(panel2.Top + panel2.Height, client.Height) << dpi;
        for (const ControlDesign& a : kControls) {
            const LayoutRect ra = ScaleRect(FormRect(a), dpi);
            EXPECT_TRUE(Inside(ra, client)) << a.Name << " at " << dpi;
            for (const ControlDesign& b : kControls) {
                // Panels lie under the controls they hold, so their overlap is intended.
                if (&a == &b || a.Kind == ControlKind::Panel || b.Kind == ControlKind::Panel) continue;
                if (a.Kind == ControlKind::GroupBox || b.Kind == ControlKind::GroupBox) continue;  // holds some
                // The unscaled design is the yardstick, so a pair that overlaps there must still
                // overlap when scaled.
                EXPECT_EQ(Overlap(ra, ScaleRect(FormRect(b), dpi)), Overlap(FormRect(a), FormRect(b)))
                    << a.Name << " and " << b.Name << " at " << dpi;
            }
        }
    }
}

}  // namespace
