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

// The piece of a window's title bar that must lie on one work area for the
// user to grab the window and drag it: a strip this wide (or the window's
// width, when narrower) and this high (or the window's height) along the
// top of its outer frame.
inline constexpr ScreenSize kReachableCaption{48, 24};

// True when some work area holds a kReachableCaption piece of the strip
// along the top of a window of `size` at `pos`: the user can see the window
// and drag it by its title bar, on whichever screen that piece lies.
bool CaptionReachable(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas);

// The position for a window of `size` that the user last left at `pos`: a
// window that the user can still reach (CaptionReachable) keeps `pos`, also
// when it straddles two screens or reaches past an edge; any other is moved
// as FitOnScreen says.
ScreenPos PlaceOnScreen(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas);

// The position for a window of `size` at `pos` on the work area nearest to
// it: the one it overlaps most, or, when it overlaps none, the one closest
// to it (the first of equals). It moves no further than needed to lie fully
// on that area; a window larger than the area keeps its left or top edge on
// the area's, so that its title bar stays reachable. Without any work area
// `pos` is kept.
ScreenPos FitOnScreen(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas);
