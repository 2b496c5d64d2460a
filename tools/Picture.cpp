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
                    p.label = Label({map_.Map(a.at), -a.angle * 180.0 / std::numbers::pi,
                                     std::clamp(a.height * pic_.scale, 1.0, 2000.0), a.text});
                    pic_.prims.push_back(p);
                    break;
                }
            }
        }
        return std::move(pic_);
    }

private:
    // The dash pattern of a line type at a pen width, stored once.
    std::uint32_t Dash(std::int32_t ltp, double width)
    {
        std::vector<double> dash = DashPattern(ltp);
        if (dash.empty()) return 0;
        for (double& d : dash) d *= width;  // dashes grow with the pen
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
        p.firstPath = pic_.paths.PathCount();
        p.pathCount = it.pathCount;
        for (std::uint32_t k = 0; k < it.pathCount; ++k) {
            for (const DrawPoint q : scene_.paths.Path(it.firstPath + k)) pic_.paths.Add(map_.Map(q));
            pic_.paths.EndPath();
        }
    }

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
            size = std::clamp(kMarkSizePx * std::abs(a.markScale), 2.0, 60.0);
        }
        // Counter-clockwise in the drawing is clockwise on the picture.
        const double cs = std::cos(-a.angle), sn = std::sin(-a.angle);
        for (auto& path : shape)
            for (PxPoint& q : path) q = {c.x + size * (q.x * cs - q.y * sn), c.y + size * (q.x * sn + q.y * cs)};
        AddPaths(p, shape);
        p.closed = closed;
        pic_.prims.push_back(p);
        if (a.markCode == kBlockMark && !a.text.empty()) {
            Primitive label = PrimitiveOf(it, Primitive::Kind::Text);
            label.label = Label({{c.x + 6.0, c.y - 6.0}, 0.0, kBlockLabelPx, a.text});
            pic_.prims.push_back(label);
        }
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
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buf;
}
