/*
 * Turns a scene in drawing units into pixel primitives, listed in the order they are to be
 * painted. LayOut makes a PictureBuilder, whose Mapping fixes size, margin, centre and scale from
 * the scene's box before anything is placed. Build then walks the items, appending points, dash
 * patterns and labels to shared lists and a primitive that refers to them by index. Indicated
 * points and the scale bar are added last, so they lie on top. Build moves the picture out, so a
 * builder serves for one call.
 */
#include "tools/Picture.h"

#include "tools/LineStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

namespace {

// Points far outside the picture are pulled in to this distance, so that a
// painter never meets coordinates it cannot handle.
constexpr double kFarAway = 1e7;
// These sizes are in pixels, so dots, marks and labels do not grow or shrink with the scale of the
// drawing.
constexpr double kDotRadiusPx = 2.5;
constexpr double kMarkSizePx = 5.0;
constexpr double kBlockLabelPx = 11.0;
// The marks of the indicated points and the scale bar, drawn over all.
constexpr std::uint32_t kIndicatedRGB = 0xFF8000;  // orange: no colour of the host's table
// Reach of the cross from its point in x and in y, so the whole mark is 14 px wide.
constexpr double kIndicatedSizePx = 7.0;
constexpr std::uint32_t kScaleBarRGB = 0x000000;
constexpr double kOverlayLabelPx = 12.0;

// The largest length of 1, 2 or 5 times a power of ten not above `most`.
double RoundLength(double most)
{
    // `most` must be above zero. For 204.8 the logarithm is about 2.31 and power is 100; 500 is
    // too long, so 200 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most) return step * power;
    // Needed where rounding in log10 or pow puts power itself just above `most`, so that not even
    // step 1 fits.
    return power;
}

std::u16string LengthText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

class Mapping {
public:
    Mapping(const DrawBox& box, const PictureSize& size)
    {
        // The ends are halved before they are subtracted or added, since maxX - minX can overflow
        // for finite ends. A box from 0 to 300 gives a half extent of 150 and a centre of 150.
        hx_ = box.empty ? 0.0 : box.maxX / 2 - box.minX / 2;
        hy_ = box.empty ? 0.0 : box.maxY / 2 - box.minY / 2;
        cx_ = box.empty ? 0.0 : box.minX / 2 + box.maxX / 2;
        cy_ = box.empty ? 0.0 : box.minY / 2 + box.maxY / 2;
        width_ = std::clamp(size.width, 1, kMaxPictureSide);
        // Leaves at least one pixel between the margins: a width of 10 allows a margin of 4 at
        // most.
        margin_ = std::clamp(size.margin, 0, (width_ - 1) / 2);
        // FittedHeight reads the half extents, width_ and margin_, so these must be set before it
        // is called.
        height_ = size.height > 0 ? std::clamp(size.height, 1, kMaxPictureSide) : FittedHeight();
        // Limited again now that the height is known: a height of 20 cuts a margin of 24 down to
        // 9.
        margin_ = std::clamp(margin_, 0, (std::min(width_, height_) - 1) / 2);
        // An axis without extent gives infinity, so the other one decides. A width of 1024, a
        // margin of 24 and a box 300 wide give 976 / 2 / 150, about 3.25 px per unit.
        const double sx = hx_ > 0 ? (width_ - 2.0 * margin_) / 2 / hx_ : std::numeric_limits<double>::infinity();
        const double sy = hy_ > 0 ? (height_ - 2.0 * margin_) / 2 / hy_ : std::numeric_limits<double>::infinity();
        scale_ = std::min(sx, sy);
        if (!std::isfinite(scale_)) scale_ = 1.0;  // a single point, or nothing
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Scale() const { return scale_; }

    PxPoint Map(DrawPoint p) const
    {
        // With scale 2, centre 100 and a width of 400, x = 130 lands on 200 + 60 = 260. The y
        // offset is subtracted because pixel rows count downwards.
        return {Clamp(width_ / 2.0 + Offset(p.x, cx_)), Clamp(height_ / 2.0 - Offset(p.y, cy_))};
    }

private:
    // (v - centre) * scale_ in plain double, the same bits on every platform.
    // The difference of the halves stays finite for any finite input where
    // the plain difference can overflow; halving and doubling are exact (but
    // for subnormal halves, far below a pixel), so otherwise the result is
    // the plain double one.
    double Offset(double v, double centre) const { return (v / 2 - centre / 2) * scale_ * 2; }

    static double Clamp(double v) { return std::clamp(v, -kFarAway, kFarAway); }

    int FittedHeight() const
    {
        // No extent at all: a picture of 4 to 3, so 1024 gives 768.
        if (hx_ <= 0 && hy_ <= 0) return std::max(1, width_ * 3 / 4);
        // A vertical line has no width to divide by below, so the picture is made square.
        if (hx_ <= 0) return width_;
        const double usable = width_ - 2.0 * margin_;
        // Width 1024, margin 24 and a box of 300 by 150 give 976 * 0.5 + 48 = 536.
        const double h = std::round(usable * (hy_ / hx_)) + 2.0 * margin_;
        if (!std::isfinite(h)) return kMaxPictureSide;
        // A horizontal line gives h = 48 at margin 24; it is raised to 49, so that a pixel row
        // remains between the margins.
        const double lowest = std::min(2.0 * margin_ + 1, static_cast<double>(kMaxPictureSide));
        return static_cast<int>(std::clamp(h, lowest, static_cast<double>(kMaxPictureSide)));
    }

    double hx_, hy_, cx_, cy_;
    int width_ = 0, height_ = 0, margin_ = 0;
    double scale_ = 1.0;
};

Primitive PrimitiveOf(const SceneItem& it, Primitive::Kind kind)
{
    Primitive p;
    p.kind = kind;
    p.tag = it.tag;
    p.lgrp = it.lgrp;
    p.lay = it.lay;
    p.rgb = it.rgb;
    return p;
}

// A ring of n points around c.
std::vector<PxPoint> Disc(PxPoint c, double r, int n)
{
    std::vector<PxPoint> ring;
    // The start is not repeated at the end, so a stroke of the ring has to be marked closed.
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * std::numbers::pi * k / n;
        ring.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return ring;
}

// Outline of a mark symbol in units of its size, before turning: the codes
// cycle through plus, cross, circle, square, triangle and diamond.
std::vector<std::vector<PxPoint>> MarkShape(std::int32_t code, bool& closed)
{
    closed = true;
    // A remainder takes the sign of the code, so -1 % 6 is -1; adding 6 and reducing again gives
    // 5, the diamond.
    switch (((code % 6) + 6) % 6) {
        case 0:
            closed = false;
            return {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}};
        case 1:
            closed = false;
            return {{{-1, -1}, {1, 1}}, {{-1, 1}, {1, -1}}};
        case 2:
            return {Disc({0, 0}, 1, 16)};
        case 3:
            return {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        case 4:
            // Negative y is upwards on the picture, so the unturned triangle points up.
            return {{{0, -1}, {0.87, 0.5}, {-0.87, 0.5}}};
        default:
            return {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    }
}

// Keeps a reference to the scene, which must outlive the builder. The mapping is made in the
// constructor, so the scene's box must be complete by then.
class PictureBuilder {
public:
    PictureBuilder(const Scene& scene, const PictureSize& size) : scene_(scene), map_(scene.box, size)
    {
        pic_.width = map_.Width();
        pic_.height = map_.Height();
        pic_.scale = map_.Scale();
    }

    Picture Build()
    {
        pic_.prims.reserve(scene_.items.size());
        pic_.paths.Reserve(scene_.paths.PointCount(), scene_.paths.PathCount());
        for (const SceneItem& it : scene_.items) {
            switch (it.kind) {
                case ItemKind::Stroke: {
                    Primitive p = PrimitiveOf(it, Primitive::Kind::Stroke);
                    p.width = PenWidthPx(it.wid);
                    // The width must be set first, because the pattern is scaled by it.
                    p.dash = Dash(it.ltp, p.width);
                    p.closed = it.closed;
                    p.separate = it.separate;
                    MapPaths(p, it);
                    pic_.prims.push_back(p);
                    break;
                }
                case ItemKind::Fill: {
                    Primitive p = PrimitiveOf(it, Primitive::Kind::Fill);
                    MapPaths(p, it);
                    pic_.prims.push_back(p);
                    break;
                }
                case ItemKind::Dot: {
                    Primitive p = PrimitiveOf(it, Primitive::Kind::Fill);
                    // A dot becomes a filled ring of 12 points, so a painter needs no circles.
                    AddPaths(p, {Disc(map_.Map(scene_.anchors[it.anchor].at), kDotRadiusPx, 12)});
                    pic_.prims.push_back(p);
                    break;
                }
                case ItemKind::Mark:
                    AddMark(it, scene_.anchors[it.anchor]);
                    break;
                case ItemKind::Text: {
                    const SceneAnchor& a = scene_.anchors[it.anchor];
                    Primitive p = PrimitiveOf(it, Primitive::Kind::Text);
                    // Drawing angles are radians counter-clockwise, label angles degrees
                    // clockwise: pi / 2 becomes -90. The lower limit of 0.5 keeps the character
                    // width above 0, the value that stands for the font's own widths.
                    p.label = Label({map_.Map(a.at), -a.angle * 180.0 / std::numbers::pi,
                                     std::clamp(a.height * pic_.scale, 1.0, 2000.0), a.text,
                                     std::clamp(a.charWidth * pic_.scale, 0.5, 4000.0),
                                     std::clamp(a.spacing * pic_.scale, -4000.0, 4000.0)});
                    pic_.prims.push_back(p);
                    break;
                }
            }
        }
        for (const IndicatedMark& m : scene_.indicated) AddIndicated(m);
        if (scene_.scaleBar) AddScaleBar();
        return std::move(pic_);
    }

private:
    // The dash pattern of a line type at a pen width, stored once.
    std::uint32_t Dash(std::int32_t ltp, double width)
    {
        std::vector<double> dash = DashPattern(ltp);
        // Entry 0 is the empty pattern that a Picture starts with, which is why the search below
        // begins at 1.
        if (dash.empty()) return 0;
        for (double& d : dash) d *= width;  // dashes grow with the pen
        // Exact comparison is enough, since the same type and width go through the same
        // arithmetic: type 2 at width 2 gives {12, 6} each time.
        for (std::size_t k = 1; k < pic_.dashes.size(); ++k)
            if (pic_.dashes[k] == dash) return static_cast<std::uint32_t>(k);
        pic_.dashes.push_back(std::move(dash));
        return static_cast<std::uint32_t>(pic_.dashes.size() - 1);
    }

    std::uint32_t Label(PictureLabel label)
    {
        pic_.labels.push_back(std::move(label));
        return static_cast<std::uint32_t>(pic_.labels.size() - 1);
    }

    void MapPaths(Primitive& p, const SceneItem& it)
    {
        // Taken before the first path is added. The paths of one primitive must lie together in
        // the pool, so nothing else may add paths until the loop is done.
        p.firstPath = pic_.paths.PathCount();
        p.pathCount = it.pathCount;
        for (std::uint32_t k = 0; k < it.pathCount; ++k) {
            for (const DrawPoint q : scene_.paths.Path(it.firstPath + k)) pic_.paths.Add(map_.Map(q));
            pic_.paths.EndPath();
        }
    }

    // The counterpart of MapPaths for points that are already in pixels.
    void AddPaths(Primitive& p, const std::vector<std::vector<PxPoint>>& paths)
    {
        p.firstPath = pic_.paths.PathCount();
        p.pathCount = static_cast<std::uint32_t>(paths.size());
        for (const auto& path : paths) {
            for (const PxPoint q : path) pic_.paths.Add(q);
            pic_.paths.EndPath();
        }
    }

    void AddMark(const SceneItem& it, const SceneAnchor& a)
    {
        const PxPoint c = map_.Map(a.at);
        Primitive p = PrimitiveOf(it, Primitive::Kind::Stroke);
        bool closed = true;
        std::vector<std::vector<PxPoint>> shape;
        double size = kMarkSizePx;
        if (a.markCode == kBlockMark) {
            shape = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
            size = 4.0;
        } else {
            shape = MarkShape(a.markCode, closed);
            // The sign of the scale is dropped. A scale of 2 gives 10 px, and a scale of 0 still
            // gives a visible 2 px.
            size = std::clamp(kMarkSizePx * std::abs(a.markScale), 2.0, 60.0);
        }
        // Counter-clockwise in the drawing is clockwise on the picture.
        const double cs = std::cos(-a.angle), sn = std::sin(-a.angle);
        // The braces build the new point from the old q.x and q.y before either is overwritten.
        // The unit point (1, 0) at an angle of pi / 2 ends up straight above c.
        for (auto& path : shape)
            for (PxPoint& q : path) q = {c.x + size * (q.x * cs - q.y * sn), c.y + size * (q.x * sn + q.y * cs)};
        AddPaths(p, shape);
        p.closed = closed;
        pic_.prims.push_back(p);
        if (a.markCode == kBlockMark && !a.text.empty()) {
            Primitive label = PrimitiveOf(it, Primitive::Kind::Text);
            // Six pixels right and up clears the square, which reaches 4 px from c.
            label.label = Label({{c.x + 6.0, c.y - 6.0}, 0.0, kBlockLabelPx, a.text});
            pic_.prims.push_back(label);
        }
    }

    Primitive Overlay(Primitive::Kind kind, std::uint32_t rgb)
    {
        Primitive p;
        p.kind = kind;
        p.tag = "overlay";
        p.rgb = rgb;
        p.width = 2.0;
        return p;
    }

    void AddLabel(PxPoint at, std::u16string text, std::uint32_t rgb)
    {
        Primitive p = Overlay(Primitive::Kind::Text, rgb);
        p.label = Label({at, 0.0, kOverlayLabelPx, std::move(text)});
        pic_.prims.push_back(p);
    }

    // A cross with the point's number beside it.
    void AddIndicated(const IndicatedMark& m)
    {
        const PxPoint c = map_.Map(m.at);
        const double r = kIndicatedSizePx;
        Primitive p = Overlay(Primitive::Kind::Stroke, kIndicatedRGB);
        AddPaths(p, {{{c.x - r, c.y - r}, {c.x + r, c.y + r}}, {{c.x - r, c.y + r}, {c.x + r, c.y - r}}});
        pic_.prims.push_back(p);
        AddLabel({c.x + r + 2, c.y - r - 2}, LengthText(m.number), kIndicatedRGB);
    }

    // A bar of a round length in drawing units, about a fifth of the
    // picture's width, along the bottom left, with its length written.
    void AddScaleBar()
    {
        // Written as a negated comparison so that NaN is turned away too.
        if (!(pic_.scale > 0.0) || !std::isfinite(pic_.scale)) return;
        // Width 1024 at 2 px per unit leaves room for 102.4 units; the length becomes 100 and the
        // bar 200 px.
        const double length = RoundLength(pic_.width / 5.0 / pic_.scale);
        const double px = length * pic_.scale;
        // Pictures under five pixels wide end here, as a fifth of them is less than a pixel.
        if (!std::isfinite(px) || px < 1.0) return;
        const double x = 8.0, y = pic_.height - 8.0, tick = 4.0;
        Primitive p = Overlay(Primitive::Kind::Stroke, kScaleBarRGB);
        p.width = 1.5;
        AddPaths(p, {{{x, y}, {x + px, y}}, {{x, y - tick}, {x, y + tick}}, {{x + px, y - tick}, {x + px, y + tick}}});
        pic_.prims.push_back(p);
        AddLabel({x + px + 6.0, y + 4.0}, LengthText(length), kScaleBarRGB);
    }

    const Scene& scene_;
    const Mapping map_;
    Picture pic_;
};

}  // namespace

Picture LayOut(const Scene& scene, const PictureSize& size)
{
    return PictureBuilder(scene, size).Build();
}

std::string HexColour(std::uint32_t rgb)
{
    char buf[8];
    // The mask limits the number to six digits; with "#" and the terminator they fill the buffer
    // exactly. 0xFF8000 gives "#ff8000".
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buf;
}
