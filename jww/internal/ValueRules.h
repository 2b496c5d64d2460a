// The value rules that the command writers and the entity store share: which
// geometry counts as degenerate, which codes a solid accepts, and how
// out-of-range attribute values are replaced. A command writes exactly what
// the store would keep, so both go through these.
#pragma once

#include "jww/FontName.h"
#include "util/MyFunc.h"

#include <cmath>
#include <cstdint>
#include <string_view>

// The one geometric tolerance of commands and store.
inline constexpr double kGeomTol = 1e-10;

// No writer writes a non-finite number: a command with one is dropped, as a
// degenerate one is. All values are tested, without a branch per value.
template <class... Values>
bool AllFinite(Values... values)
{
    return (static_cast<unsigned>(std::isfinite(values)) & ...) != 0;
}

// Two points coincide when both coordinate differences are below the tolerance.
inline bool PointsCoincide(double x1, double y1, double x2, double y2)
{
    return std::fabs(x2 - x1) < kGeomTol && std::fabs(y2 - y1) < kGeomTol;
}

// A size, a flatness ratio, a text vector component or a mark's scale counts
// as zero when its magnitude is at most the tolerance.
inline bool NearZero(double v)
{
    return std::fabs(v) <= kGeomTol;
}

// A radius must be clearly above zero.
inline bool RealRadius(double r)
{
    return r > kGeomTol;
}

// A ring needs a real outer and inner radius, the inner one clearly smaller,
// and a flatness ratio that is not zero.
inline bool IsRing(double r, double ri, double h)
{
    return RealRadius(r) && RealRadius(ri) && ri < r - kGeomTol && !NearZero(h);
}

inline bool AcceptedSolidCCode(std::int32_t cod)
{
    return cod == 0 || cod == 5 || cod == 100 || cod == -1;
}

inline bool AcceptedSolidDCode(std::int32_t cod)
{
    return cod == 0 || cod == 100;
}

// A text holding nothing but blanks, full-width blanks and control characters
// is not written or stored.
inline bool HasVisibleText(std::u16string_view m)
{
    return !StripBlanks(m).empty();
}

// A mark's code outside -7..11 becomes -3.
inline std::int32_t MarkCode(std::int32_t cod)
{
    return (cod < -7 || cod > 11) ? -3 : cod;
}

// A line width: -1 stands for the host's current width; a value below 0 or
// above 30000 becomes 0.
inline std::int32_t WidthValue(std::int32_t wid, std::int32_t curWid)
{
    const std::int32_t value = (wid == -1) ? curWid : wid;
    return (value < 0 || value > 30000) ? 0 : value;
}

// The text "cc" setting: 0..8, anything else 0.
inline std::int32_t CcValue(std::int32_t mbs)
{
    return (mbs < 0 || mbs > 8) ? 0 : mbs;
}

// A font name as a command or setter takes it: an empty name or "<>" stands
// for the host's current font; the result is bounded (jww/FontName.h).
inline std::u16string_view FontInForce(std::u16string_view fnt, std::u16string_view curFont)
{
    return jww::BoundedFontName((fnt.empty() || fnt == u"<>") ? curFont : fnt);
}

// An explicit solid colour: an RGB value 0..FFFFFF, anything else 0.
inline std::int32_t SolidColourValue(std::int32_t col)
{
    return (col < 0 || col > 0xFFFFFF) ? 0 : col;
}

// An explicit solid colour from its channels, each 0..255 (else 0).
inline std::int32_t SolidColourRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    auto channel = [](std::int32_t c) { return (c < 0 || c > 255) ? 0 : c; };
    return MakeRGB(channel(r), channel(g), channel(b));
}

// The entity flags that go with an attribute value: bits 1, 2, 4, 8 and 16,
// bit 8 only without 16; higher bits dropped.
inline std::int32_t EntityFlags(std::int32_t att)
{
    std::int32_t a = att & (1 | 2 | 4 | 16);
    if ((att & 8) != 0 && (att & 16) == 0) a |= 8;
    return a;
}

// The corners that a four-corner solid keeps, for the command and the store
// alike: none, three (`which`, in this order) or all four. A quadrilateral
// with one collapsed side is the triangle of the other three corners; one
// with a collapsed diagonal (P1-P3 or P2-P4) is nothing. The first test that
// holds decides.
struct QuadCorners {
    std::int32_t count;
    std::int32_t which[3];
};

inline QuadCorners QuadSolidCorners(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                    double y4)
{
    if (PointsCoincide(x1, y1, x2, y2)) return {3, {0, 2, 3}};
    if (PointsCoincide(x3, y3, x1, y1)) return {0, {}};
    if (PointsCoincide(x4, y4, x1, y1)) return {3, {0, 1, 2}};
    if (PointsCoincide(x3, y3, x2, y2)) return {3, {0, 1, 3}};
    if (PointsCoincide(x4, y4, x2, y2)) return {0, {}};
    if (PointsCoincide(x4, y4, x3, y3)) return {3, {0, 1, 2}};
    return {4, {0, 1, 2}};
}

// The length of a dimension line as its default text gives it
// (DimLengthText): the distance, brought to a whole multiple of 1e-10.
double DimLineLength(double lx1, double ly1, double lx2, double ly2);
