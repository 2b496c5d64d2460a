// The rule that keeps a window reachable: left where its title bar can be
// grabbed, else moved onto the nearest screen's work area.
#include "app/ScreenPlacement.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Edges in 64 bits: positions read from a settings file may lie anywhere in
// the int32 range, and their sums and products must not overflow.
struct Span {
    std::int64_t Low;
    std::int64_t High;  // one past the last pixel
};

Span Horizontal(const ScreenRect& r)
{
    return {r.Left, std::int64_t{r.Left} + std::max<std::int32_t>(r.Width, 0)};
}

Span Vertical(const ScreenRect& r)
{
    return {r.Top, std::int64_t{r.Top} + std::max<std::int32_t>(r.Height, 0)};
}

std::int64_t Overlap(Span a, Span b)
{
    return std::max<std::int64_t>(0, std::min(a.High, b.High) - std::max(a.Low, b.Low));
}

std::int64_t Gap(Span a, Span b)
{
    return std::max<std::int64_t>({0, b.Low - a.High, a.Low - b.High});
}

// The start of a span of `length` moved as little as possible into `area`;
// too long a span starts where the area does.
std::int64_t Clamp(std::int64_t start, std::int64_t length, Span area)
{
    if (length >= area.High - area.Low) return area.Low;
    return std::clamp(start, area.Low, area.High - length);
}

// Only an area reaching past the int32 range could give an edge outside it.
std::int32_t ToInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool CaptionReachable(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas)
{
    // A size not known yet counts as one pixel: the strip is then as small
    // as it gets, and still has to lie on a screen.
    const std::int64_t width = std::max<std::int32_t>(size.Width, 1);
    const std::int64_t height = std::max<std::int32_t>(size.Height, 1);
    const std::int64_t needWidth = std::min<std::int64_t>(kReachableCaption.Width, width);
    const std::int64_t needHeight = std::min<std::int64_t>(kReachableCaption.Height, height);
    const Span strip{pos.Left, pos.Left + width};
    const Span stripRows{pos.Top, pos.Top + needHeight};
    return std::any_of(workAreas.begin(), workAreas.end(), [&](const ScreenRect& area) {
        return Overlap(strip, Horizontal(area)) >= needWidth && Overlap(stripRows, Vertical(area)) >= needHeight;
    });
}

ScreenPos PlaceOnScreen(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas)
{
    return CaptionReachable(pos, size, workAreas) ? pos : FitOnScreen(pos, size, workAreas);
}

ScreenPos FitOnScreen(ScreenPos pos, ScreenSize size, const std::vector<ScreenRect>& workAreas)
{
    if (workAreas.empty()) return pos;
    const ScreenRect window{pos.Left, pos.Top, size.Width, size.Height};
    const Span wx = Horizontal(window);
    const Span wy = Vertical(window);

    // Most overlap first; without any, the smallest distance (squared).
    std::size_t best = 0;
    std::int64_t bestOverlap = -1;
    double bestGap = 0.0;
    for (std::size_t i = 0; i < workAreas.size(); ++i) {
        const Span ax = Horizontal(workAreas[i]);
        const Span ay = Vertical(workAreas[i]);
        const std::int64_t overlap = Overlap(wx, ax) * Overlap(wy, ay);
        const double gx = static_cast<double>(Gap(wx, ax));
        const double gy = static_cast<double>(Gap(wy, ay));
        const double gap = gx * gx + gy * gy;
        const bool better =
            bestOverlap < 0 || overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap);
        if (better) {
            best = i;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }

    const ScreenRect& area = workAreas[best];
    return ScreenPos{ToInt32(Clamp(wx.Low, wx.High - wx.Low, Horizontal(area))),
                     ToInt32(Clamp(wy.Low, wy.High - wy.Low, Vertical(area)))};
}
