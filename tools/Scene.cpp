/*
 * Turns stored drawing entities into a flat scene: items with their look, points in a shared path
 * pool, anchors for dots, marks and texts, and a box around them. AddStoredEntities passes the
 * entities in stored order to SceneBuilder, which shapes each one, refuses non-finite coordinates
 * and widens the box with accepted points. Plain lines of one look and lines of one curve are
 * merged into the last item, so order matters, and that item must own the last paths of the pool.
 * Finish moves the scene out, so it comes after all additions.
 */
#include "tools/Scene.h"

#include "jww/EntityKinds.h"
#include "tools/HostColours.h"
#include "tools/TextCells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Entities of colour 10 other than solids: the explicit RGB value belongs to
// the solids, so they are drawn in a neutral dark grey.
constexpr std::uint32_t kFallbackRGB = 0x404040;
// Straight pieces per full turn when a curve is drawn as a polyline.
constexpr int kPiecesPerTurn = 128;

bool Finite(DrawPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Runs before anything is stored, so a refused shape leaves no points behind in the pool or the
// box.
bool AllFinite(std::initializer_list<std::span<const DrawPoint>> paths)
{
    for (const auto path : paths)
        for (const DrawPoint p : path)
            if (!Finite(p)) return false;
    return true;
}

// The colour here is the looked-up one; SceneBuilder::Item passes it through Shaded afterwards.
SceneItem ItemOf(ItemKind kind, const char* tag, const TJwwEntAttr& att)
{
    SceneItem it;
    it.kind = kind;
    it.tag = tag;
    it.lgrp = att.LGrp;
    it.lay = att.Lay;
    it.rgb = HostColourRGB(att.Col, kFallbackRGB);
    it.ltp = att.Ltp;
    it.wid = att.Wid;
    return it;
}

// A solid takes its explicit RGB value when drawn in colour 10, else the
// colour of its number.
std::uint32_t SolidRGB(const TJwwEntAttr& att, std::int32_t color)
{
    return att.Col == 10 ? PackedToRGB(color) : HostColourRGB(att.Col, kFallbackRGB);
}

// A point of the ellipse with centre c, radius r along the tilt ka and r * he
// across it, at the parameter angle t.
DrawPoint OnEllipse(double cx, double cy, double r, double he, double ka, double t)
{
    // u runs along the tilted axis and v across it; the return line turns both by ka. With r = 10,
    // he = 0.5, ka = 0 and t = pi / 2 the point is (cx, cy + 5).
    const double u = r * std::cos(t);
    const double v = r * he * std::sin(t);
    return {cx + u * std::cos(ka) - v * std::sin(ka), cy + u * std::sin(ka) + v * std::cos(ka)};
}

// Returns both end points of the arc, so there is one point more than there are pieces. A negative
// sweep runs clockwise.
std::vector<DrawPoint> EllipseArc(double cx, double cy, double r, double he, double ka, double start, double sweep)
{
    // The NaN point makes AllFinite refuse the shape later, so it is counted as skipped. Returning
    // here also keeps a non-finite value out of the cast to int below.
    if (!std::isfinite(sweep)) return {{std::nan(""), std::nan("")}};
    // A quarter turn gets 32 pieces; the minimum of 8 keeps short arcs of a large radius looking
    // curved.
    const int pieces = std::max(8, static_cast<int>(std::ceil(std::abs(sweep) / kTwoPi * kPiecesPerTurn)));
    std::vector<DrawPoint> pts;
    pts.reserve(static_cast<std::size_t>(pieces) + 1);
    // sweep * k is evaluated first, which makes the division a floating-point one; k / pieces on
    // its own would be an integer division.
    for (int k = 0; k <= pieces; ++k) pts.push_back(OnEllipse(cx, cy, r, he, ka, start + sweep * k / pieces));
    return pts;
}

// The arc runs counter-clockwise from sa to ea; equal angles make a full turn.
double ArcSweep(double sa, double ea)
{
    // From 3 pi / 2 to pi / 2 the difference is -pi, and adding a turn gives a sweep of pi.
    double sweep = std::fmod(ea - sa, kTwoPi);
    if (sweep < 0.0) sweep += kTwoPi;
    // Angles that are whole turns apart also arrive here as 0 and become a full turn. The
    // tolerance catches differences left by rounding.
    if (sweep <= 1e-12) sweep += kTwoPi;
    return sweep;
}

// The curved solids give a start angle and a signed sweep; no sweep, or one
// of a full turn or more, fills the whole ellipse.
bool FullTurn(double da)
{
    // NaN fails both comparisons, so such a solid goes on to EllipseArc as a partial sweep and is
    // refused there.
    return std::abs(da) < 1e-12 || std::abs(da) >= kTwoPi;
}

}  // namespace

// An entity counts as drawn when it added an item or joined one. Otherwise it counts as skipped,
// unless the drawing code has already done so, which the comparison with skippedBefore shows.
// `kind` is used as an index and must lie within drawnPerKind.
void SceneBuilder::Count(std::int32_t kind, std::size_t itemsBefore, std::int32_t skippedBefore, bool joined)
{
    if (joined || scene_.items.size() > itemsBefore) {
        ++scene_.drawn;
        ++scene_.drawnPerKind[static_cast<std::size_t>(kind)];
    } else if (scene_.skipped == skippedBefore) {
        ++scene_.skipped;
    }
}

// The common frame for all kinds but lines. It ends an open curve even if the entity is then
// refused, because a new item would take the place of the curve's stroke as the last one. Lines
// are handled apart, since they can be drawn without adding an item.
template <class Draw>
void SceneBuilder::Entity(std::int32_t kind, Draw draw)
{
    curve_ = 0;
    const std::size_t before = scene_.items.size();
    const std::int32_t skippedBefore = scene_.skipped;
    draw();
    Count(kind, before, skippedBefore, false);
}

void SceneBuilder::Add(const TJwwEntLine& l)
{
    const std::size_t before = scene_.items.size();
    const std::int32_t skippedBefore = scene_.skipped;
    // The open curve is tried first. If the line does not continue it, the curve is closed before
    // AddLine, which may open a new one.
    bool joined = ContinueCurve(l);
    if (!joined) {
        curve_ = 0;
        joined = AddLine(l);
    }
    Count(JwwKind::Line, before, skippedBefore, joined);
}

void SceneBuilder::Add(const TJwwEntCircle& c)
{
    Entity(JwwKind::Circ, [&] {
        const auto ring = EllipseArc(c.cx, c.cy, c.cr, 1.0, 0.0, 0.0, kTwoPi);
        AddStroke(Item(ItemKind::Stroke, "circle", c.att), {ring}, true);
    });
}

void SceneBuilder::Add(const TJwwEntArc& a)
{
    Entity(JwwKind::Arc, [&] {
        // Arc angles are start and end, so the signed sweep that EllipseArc wants has to be
        // derived first.
        const auto arc = EllipseArc(a.cx, a.cy, a.cr, a.he, a.ka, a.sa, ArcSweep(a.sa, a.ea));
        AddStroke(Item(ItemKind::Stroke, "arc", a.att), {arc}, false);
    });
}

void SceneBuilder::Add(const TJwwEntText& t)
{
    Entity(JwwKind::Text, [&] { AddText(t, "text"); });
}

void SceneBuilder::Add(const TJwwEntPnt& p)
{
    Entity(JwwKind::Pnt, [&] {
        SceneAnchor a;
        a.at = {p.px, p.py};
        AddAnchored(Item(ItemKind::Dot, "point", p.att), std::move(a));
    });
}

void SceneBuilder::Add(const TJwwEntMark& m)
{
    Entity(JwwKind::Mark, [&] {
        SceneAnchor a;
        a.at = {m.px, m.py};
        a.markScale = m.bai;
        a.angle = m.ang;
        a.markCode = m.cod;
        AddAnchored(Item(ItemKind::Mark, "mark", m.att), std::move(a));
    });
}

void SceneBuilder::Add(const TJwwEntDim& d)
{
    Entity(JwwKind::Dim, [&] {
        const std::size_t before = scene_.items.size();
        const DrawPoint line[] = {{d.lin.x1, d.lin.y1}, {d.lin.x2, d.lin.y2}};
        AddStroke(Item(ItemKind::Stroke, "dimension", d.lin.att), {line}, false);
        // The text follows only when its line was accepted, so a refused line does not leave a
        // stray dimension text.
        if (scene_.items.size() > before) AddText(d.txt, "dimension");
    });
}

void SceneBuilder::Add(const TJwwEntBlk& b)
{
    Entity(JwwKind::Blk, [&] {
        SceneAnchor a;
        a.at = {b.px, b.py};
        a.markCode = kBlockMark;
        // The block's name travels in the anchor, from where the picture writes it beside the
        // mark.
        a.text = b.nam;
        AddAnchored(Item(ItemKind::Mark, "block", b.att), std::move(a));
    });
}

void SceneBuilder::Add(const TJwwEntSld2& s)
{
    Entity(JwwKind::Sld2, [&] {
        SceneItem it = Item(ItemKind::Stroke, "solid", s.att);
        // Replaces the colour set by Item, including its shading, so Shaded has to be applied
        // again.
        it.rgb = Shaded(SolidRGB(s.att, s.Color));
        // Type 1 has no dash pattern, so this solid is drawn unbroken whatever line type the
        // entity carries.
        it.ltp = 1;
        const DrawPoint line[] = {{s.x1, s.y1}, {s.x2, s.y2}};
        AddStroke(std::move(it), {line}, false);
    });
}

void SceneBuilder::Add(const TJwwEntSld3& s)
{
    Entity(JwwKind::Sld3, [&] {
        const DrawPoint ring[] = {{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}};
        AddFill(s.att, s.Color, {ring});
    });
}

void SceneBuilder::Add(const TJwwEntSld4& s)
{
    Entity(JwwKind::Sld4, [&] {
        const DrawPoint ring[] = {{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}};
        AddFill(s.att, s.Color, {ring});
    });
}

void SceneBuilder::AddSector(const TJwwEntSldC& s)
{
    Entity(JwwKind::SldC, [&] { AddCurvedSolid(s, true); });
}

void SceneBuilder::AddSegment(const TJwwEntSldC& s)
{
    Entity(JwwKind::SldE, [&] { AddCurvedSolid(s, false); });
}

// Rings and arc bands take the same path: the sweep in the record decides the shape, and the kind
// matters only for the count.
void SceneBuilder::AddRing(const TJwwEntSldD& s)
{
    Entity(JwwKind::SldO, [&] { AddBand(s); });
}

void SceneBuilder::AddArcBand(const TJwwEntSldD& s)
{
    Entity(JwwKind::SldG, [&] { AddBand(s); });
}

void SceneBuilder::AddText(const TJwwEntText& t, const char* tag)
{
    SceneAnchor a;
    a.at = {t.x1, t.y1};
    // (x2, y2) is used as a direction from the base point and not as an end point; a zero vector
    // is read as horizontal.
    a.angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2);
    const double scale = GroupScale(t.att.LGrp);
    // A height that is not positive becomes 2.5 before scaling, and a missing width takes the
    // scaled height. A height of 3 in a group of scale 100 is 300 drawing units.
    a.height = (t.mh > 0.0 ? t.mh : 2.5) * scale;
    a.charWidth = t.mw > 0.0 ? t.mw * scale : a.height;
    a.spacing = t.md * scale;
    const double advance = subhost::TextLength(t.st, a.charWidth, a.spacing);
    const double cs = std::cos(a.angle), sn = std::sin(a.angle);
    // Both ends of the base line, then the same two raised by the height at right angles to it. At
    // angle 0 with advance 50 and height 10 the offsets are (0, 0), (50, 0), (0, 10) and (50, 10).
    const DrawPoint corners[] = {a.at,
                                 {a.at.x + advance * cs, a.at.y + advance * sn},
                                 {a.at.x - a.height * sn, a.at.y + a.height * cs},
                                 {a.at.x + advance * cs - a.height * sn, a.at.y + advance * sn + a.height * cs}};
    // Testing the corners catches a non-finite angle or height as well as a bad base point, before
    // anything is stored.
    for (const DrawPoint p : corners)
        if (!Finite(p)) {
            ++scene_.skipped;
            return;
        }
    for (const DrawPoint p : corners) scene_.box.Add(p);
    a.text = t.st;
    SceneItem it = Item(ItemKind::Text, tag, t.att);
    // Taken before the push, so it is the index of the anchor about to be added.
    it.anchor = static_cast<std::uint32_t>(scene_.anchors.size());
    scene_.anchors.push_back(std::move(a));
    scene_.items.push_back(it);
}

Scene SceneBuilder::Finish()
{
    curve_ = 0;
    return std::move(scene_);
}

// True when the line joined the last item instead of making one.
bool SceneBuilder::AddLine(const TJwwEntLine& l)
{
    const DrawPoint line[] = {{l.x1, l.y1}, {l.x2, l.y2}};
    SceneItem it = Item(ItemKind::Stroke, l.CrvNo != 0 ? "curve" : "line", l.att);
    if (l.CrvNo == 0) {
        // Marks the stroke as a run of independent segments, which later plain lines may join.
        it.separate = true;
        if (JoinsLastRun(it)) {
            // Joining goes round AddStroke and its check, so the line is checked here.
            if (!AllFinite({line})) {
                ++scene_.skipped;
                return false;
            }
            AddSegmentToLastRun(line[0], line[1]);
            return true;
        }
    }
    const bool ok = AddStroke(it, {line}, false);
    // The curve opens only once its first line is stored; ContinueCurve relies on the last item
    // being that stroke.
    if (ok && l.CrvNo != 0) {
        curve_ = l.CrvNo;
        curveAttr_ = l.att;
    }
    return false;
}

// A plain line joins the run of plain lines just drawn when it looks the same.
bool SceneBuilder::JoinsLastRun(const SceneItem& it) const
{
    if (scene_.items.empty()) return false;
    const SceneItem& last = scene_.items.back();
    // `separate` keeps a plain line out of a curve or arc that happens to have the same look.
    return last.separate && last.lgrp == it.lgrp && last.lay == it.lay && last.rgb == it.rgb && last.ltp == it.ltp &&
           last.wid == it.wid;
}

// The caller must have asked JoinsLastRun. Raising pathCount is right only because the last item's
// paths are also the last of the pool.
void SceneBuilder::AddSegmentToLastRun(DrawPoint p1, DrawPoint p2)
{
    scene_.paths.Add(p1);
    scene_.paths.Add(p2);
    scene_.paths.EndPath();
    ++scene_.items.back().pathCount;
    scene_.box.Add(p1);
    scene_.box.Add(p2);
}

// A line of the curve just drawn, with the same look, joins its stroke (the
// last item, whose paths are the last of the pool).
bool SceneBuilder::ContinueCurve(const TJwwEntLine& l)
{
    if (curve_ == 0 || l.CrvNo != curve_) return false;
    const TJwwEntAttr& a = curveAttr_;
    if (l.att.LGrp != a.LGrp || l.att.Lay != a.Lay || l.att.Col != a.Col || l.att.Ltp != a.Ltp || l.att.Wid != a.Wid)
        return false;
    const DrawPoint p1{l.x1, l.y1}, p2{l.x2, l.y2};
    // The line then goes on to AddLine, where AddStroke refuses it and counts it as skipped.
    if (!Finite(p1) || !Finite(p2)) return false;
    const DrawPoint last = scene_.paths.LastPoint();
    // A line that starts where the stroke ends adds just its end point: (0,0)-(1,0) followed by
    // (1,0)-(2,1) stays one path of three points. After a gap the same item gets a further path.
    if (std::abs(last.x - p1.x) < 1e-10 && std::abs(last.y - p1.y) < 1e-10) {
        scene_.paths.ExtendLastPath(p2);
    } else {
        scene_.paths.Add(p1);
        scene_.paths.Add(p2);
        scene_.paths.EndPath();
        ++scene_.items.back().pathCount;
    }
    scene_.box.Add(p1);
    scene_.box.Add(p2);
    return true;
}

// Expects points that have passed AllFinite. The caller pushes the item right afterwards, so items
// and paths keep the same order.
void SceneBuilder::AddPaths(SceneItem& it, std::initializer_list<std::span<const DrawPoint>> paths)
{
    it.firstPath = scene_.paths.PathCount();
    it.pathCount = static_cast<std::uint32_t>(paths.size());
    for (const auto path : paths) {
        for (const DrawPoint p : path) {
            scene_.box.Add(p);
            scene_.paths.Add(p);
        }
        scene_.paths.EndPath();
    }
}

bool SceneBuilder::AddStroke(SceneItem it, std::initializer_list<std::span<const DrawPoint>> paths, bool closed)
{
    if (!AllFinite(paths)) {
        ++scene_.skipped;
        return false;
    }
    AddPaths(it, paths);
    it.closed = closed;
    scene_.items.push_back(it);
    return true;
}

void SceneBuilder::AddFill(const TJwwEntAttr& att, std::int32_t color,
                           std::initializer_list<std::span<const DrawPoint>> rings)
{
    SceneItem it = Item(ItemKind::Fill, "solid", att);
    it.rgb = Shaded(SolidRGB(att, color));
    if (!AllFinite(rings)) {
        ++scene_.skipped;
        return;
    }
    AddPaths(it, rings);
    scene_.items.push_back(it);
}

// "sc" solids fill a sector (centre and arc), "se" solids the segment
// between the arc and its chord.
void SceneBuilder::AddCurvedSolid(const TJwwEntSldC& s, bool withCentre)
{
    std::vector<DrawPoint> ring;
    if (FullTurn(s.da)) {
        // Sector and segment are the same whole ellipse here; the centre is left out, as it would
        // only add a spoke to the outline.
        ring = EllipseArc(s.cx, s.cy, s.cr, s.he, s.ka, 0.0, kTwoPi);
    } else {
        // With the centre first, closing the ring draws the two radii; without it the closing line
        // is the chord.
        if (withCentre) ring.push_back({s.cx, s.cy});
        const auto arc = EllipseArc(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da);
        ring.insert(ring.end(), arc.begin(), arc.end());
    }
    AddFill(s.att, s.Color, {ring});
}

// "so" and "sg" solids fill the band between the inner radius and the
// outer one.
void SceneBuilder::AddBand(const TJwwEntSldD& s)
{
    if (FullTurn(s.da)) {
        const auto outer = EllipseArc(s.cx, s.cy, s.cr, s.he, s.ka, 0.0, kTwoPi);
        const auto inner = EllipseArc(s.cx, s.cy, s.ri, s.he, s.ka, 0.0, kTwoPi);
        // Two rings under the even-odd rule leave the inner ellipse empty.
        AddFill(s.att, s.Color, {outer, inner});
        return;
    }
    std::vector<DrawPoint> ring = EllipseArc(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da);
    const auto inner = EllipseArc(s.cx, s.cy, s.ri, s.he, s.ka, s.sa, s.da);
    // The inner arc is walked backwards, so the outline goes out along one edge and returns along
    // the other; in the same direction it would cross itself.
    ring.insert(ring.end(), inner.rbegin(), inner.rend());
    AddFill(s.att, s.Color, {ring});
}

void SceneBuilder::AddAnchored(SceneItem it, SceneAnchor anchor)
{
    // Scale and angle are tested too, as a mark's outline is computed from them later.
    if (!Finite(anchor.at) || !std::isfinite(anchor.markScale) || !std::isfinite(anchor.angle)) {
        ++scene_.skipped;
        return;
    }
    scene_.box.Add(anchor.at);
    it.anchor = static_cast<std::uint32_t>(scene_.anchors.size());
    scene_.anchors.push_back(std::move(anchor));
    scene_.items.push_back(it);
}

void DrawBox::Add(DrawPoint p)
{
    // The first point sets both ends, so the starting values of the fields do not count as part of
    // the drawing.
    if (empty) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        empty = false;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

void AddStoredEntities(SceneBuilder& b, const TJGdata& jg)
{
    // One case per kind, none generic: a kind added to the store fails to
    // compile here until it is drawn. The curved solids share their records;
    // each kind draws its own shape.
    const auto draw = jww::Overloaded{
        [&b](JwwKind::Constant<JwwKind::Line>, const TJwwEntLine& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Circ>, const TJwwEntCircle& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Arc>, const TJwwEntArc& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Text>, const TJwwEntText& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Pnt>, const TJwwEntPnt& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Mark>, const TJwwEntMark& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Dim>, const TJwwEntDim& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Blk>, const TJwwEntBlk& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Sld2>, const TJwwEntSld2& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Sld3>, const TJwwEntSld3& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::Sld4>, const TJwwEntSld4& e) { b.Add(e); },
        [&b](JwwKind::Constant<JwwKind::SldC>, const TJwwEntSldC& e) { b.AddSector(e); },
        [&b](JwwKind::Constant<JwwKind::SldE>, const TJwwEntSldC& e) { b.AddSegment(e); },
        [&b](JwwKind::Constant<JwwKind::SldO>, const TJwwEntSldD& e) { b.AddRing(e); },
        [&b](JwwKind::Constant<JwwKind::SldG>, const TJwwEntSldD& e) { b.AddArcBand(e); },
    };
    // Stored order becomes painting order, and it decides which neighbouring lines can be merged.
    for (std::int32_t k = 0; k < jg.EntN; ++k) jww::VisitEntity(jg, jg.EntNo[static_cast<std::size_t>(k)], draw);
}

// Code that replaces the colour of the returned item must apply Shaded itself, as the solids do.
SceneItem SceneBuilder::Item(ItemKind kind, const char* tag, const TJwwEntAttr& att) const
{
    SceneItem it = ItemOf(kind, tag, att);
    it.rgb = Shaded(it.rgb);
    return it;
}

double SceneBuilder::GroupScale(std::int32_t group) const
{
    // Groups outside 0 to 15 and scales that are not finite and positive count as 1, so text sizes
    // keep a positive factor.
    const double s = group >= 0 && group < 16 ? groupScale_[static_cast<std::size_t>(group)] : 1.0;
    return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

void SceneBuilder::MarkIndicated(DrawPoint at, std::int32_t number)
{
    if (!Finite(at)) return;
    // Widens the box, so a point away from all entities still falls inside the picture.
    scene_.box.Add(at);
    scene_.indicated.push_back({at, number});
}
