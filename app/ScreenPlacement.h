// Where a top-level window may stand: the rule that keeps a remembered window
// position on the screens that exist now, for any GUI toolkit.
//
// All values are in one coordinate system, the virtual desktop's pixels, and
// a window is its outer frame (title bar and borders included).
#pragma once

#include <cstdint>
#include <vector>

struct ScreenPos {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
};

struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// A rectangle of the desktop, such as a screen's work area (the screen less
// its task bars and docks).
struct ScreenRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The position for a window of `size` that the user last left at `pos`, so
// that it lies on the work area nearest to it: the one it overlaps most, or,
// when it overlaps none, the one closest to it (the first of equals). It
// moves no further than needed to lie fully on that area; a window larger
// than the area keeps its left or top edge on the area's, so that its title
// bar stays reachable. Without any work area `pos` is kept.
ScreenPos PlaceOnScreen(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas);
