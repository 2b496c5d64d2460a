#include "tools/Picture.h"

#include "tools/LineStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace {

// Points far outside the picture are pulled in to this distance, so that a
// painter never meets coordinates it cannot handle.
constexpr double kFarAway = 1e7;
constexpr double kDotRadiusPx = 2.5;
constexpr double kMarkSizePx = 5.0;
constexpr double kBlockLabelPx = 11.0;

class Mapping {
public:
    Mapping(const DrawBox& box, const PictureSize& size)
    {
        hx_ = box.empty ? 0.0 : box.maxX / 2 - box.minX / 2;
        hy_ = box.empty ? 0.0 : box.maxY / 2 - box.minY / 2;
        cx_ = box.empty ? 0.0 : box.minX / 2 + box.maxX / 2;
        cy_ = box.empty ? 0.0 : box.minY / 2 + box.maxY / 2;
        width_ = std::clamp(size.width, 1, kMaxPictureSide);
        margin_ = std::clamp(size.margin, 0, (width_ - 1) / 2);
        height_ = size.height > 0 ? std::clamp(size.height, 1, kMaxPictureSide) : FittedHeight();
        margin_ = std::clamp(margin_, 0, (std::min(width_, height_) - 1) / 2);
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
        // Long double keeps the difference finite for any finite input.
        const long double dx = (static_cast<long double>(p.x) - cx_) * scale_;
        const long double dy = (static_cast<long double>(p.y) - cy_) * scale_;
        return {Clamp(width_ / 2.0L + dx), Clamp(height_ / 2.0L - dy)};
    }

private:
    static double Clamp(long double v) { return static_cast<double>(std::clamp<long double>(v, -kFarAway, kFarAway)); }

    int FittedHeight() const
    {
        if (hx_ <= 0 && hy_ <= 0) return std::max(1, width_ * 3 / 4);
        if (hx_ <= 0) return width_;
        const double usable = width_ - 2.0 * margin_;
        const double h = std::round(usable * (hy_ / hx_)) + 2.0 * margin_;
        if (!std::isfinite(h)) return kMaxPictureSide;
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
            return {{{0, -1}, {0.87, 0.5}, {-0.87, 0.5}}};
        default:
            return {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    }
}

void AddMark(std::vector<Primitive>& out, const SceneItem& it, PxPoint c)
{
    Primitive p = PrimitiveOf(it, Primitive::Kind::Stroke);
    bool closed = true;
    std::vector<std::vector<PxPoint>> shape;
    double size = kMarkSizePx;
    if (it.markCode == kBlockMark) {
        shape = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        size = 4.0;
    } else {
        shape = MarkShape(it.markCode, closed);
        size = std::clamp(kMarkSizePx * std::abs(it.markScale), 2.0, 60.0);
    }
    // Counter-clockwise in the drawing is clockwise on the picture.
    const double cs = std::cos(-it.angle), sn = std::sin(-it.angle);
    for (auto& path : shape)
        for (PxPoint& q : path) q = {c.x + size * (q.x * cs - q.y * sn), c.y + size * (q.x * sn + q.y * cs)};
    p.paths = std::move(shape);
    p.closed = closed;
    out.push_back(std::move(p));
    if (it.markCode == kBlockMark && !it.text.empty()) {
        Primitive label = PrimitiveOf(it, Primitive::Kind::Text);
        label.at = {c.x + 6.0, c.y - 6.0};
        label.fontPx = kBlockLabelPx;
        label.text = it.text;
        out.push_back(std::move(label));
    }
}

}  // namespace

Picture LayOut(const Scene& scene, const PictureSize& size)
{
    const Mapping map(scene.box, size);
    Picture pic;
    pic.width = map.Width();
    pic.height = map.Height();
    pic.scale = map.Scale();
    for (const SceneItem& it : scene.items) {
        switch (it.kind) {
            case ItemKind::Stroke: {
                Primitive p = PrimitiveOf(it, Primitive::Kind::Stroke);
                p.width = PenWidthPx(it.wid);
                p.dash = DashPattern(it.ltp);
                for (double& d : p.dash) d *= p.width;  // dashes grow with the pen
                p.closed = it.closed;
                for (const auto& path : it.paths) {
                    std::vector<PxPoint>& px = p.paths.emplace_back();
                    for (const DrawPoint q : path) px.push_back(map.Map(q));
                }
                pic.prims.push_back(std::move(p));
                break;
            }
            case ItemKind::Fill: {
                Primitive p = PrimitiveOf(it, Primitive::Kind::Fill);
                for (const auto& ring : it.paths) {
                    std::vector<PxPoint>& px = p.paths.emplace_back();
                    for (const DrawPoint q : ring) px.push_back(map.Map(q));
                }
                pic.prims.push_back(std::move(p));
                break;
            }
            case ItemKind::Dot: {
                Primitive p = PrimitiveOf(it, Primitive::Kind::Fill);
                p.tag = it.tag;
                p.paths.push_back(Disc(map.Map(it.at), kDotRadiusPx, 12));
                pic.prims.push_back(std::move(p));
                break;
            }
            case ItemKind::Mark:
                AddMark(pic.prims, it, map.Map(it.at));
                break;
            case ItemKind::Text: {
                Primitive p = PrimitiveOf(it, Primitive::Kind::Text);
                p.at = map.Map(it.at);
                p.angleDeg = -it.angle * 180.0 / std::numbers::pi;
                p.fontPx = std::clamp(it.height * pic.scale, 1.0, 2000.0);
                p.text = it.text;
                pic.prims.push_back(std::move(p));
                break;
            }
        }
    }
    return pic;
}

std::string HexColour(std::uint32_t rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buf;
}
