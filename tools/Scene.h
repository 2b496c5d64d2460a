// What a temp file draws: the exchange object's entity store turned into
// drawable items in drawing coordinates, with the host's look of each entity
// (colour, line type, width) resolved.
#pragma once

#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "tools/PathPool.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct DrawPoint {
    double x = 0.0;
    double y = 0.0;
};

// Axis-aligned extent of what is drawn, in drawing coordinates.
struct DrawBox {
    bool empty = true;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    void Add(DrawPoint p);
};

enum class ItemKind {
    Stroke,  // polylines in a pen
    Fill,    // rings filled even-odd
    Dot,     // a point: a small disc of fixed pixel size
    Mark,    // a mark symbol of fixed pixel size, or a block insert
    Text,    // a text along a direction
};

// One drawn thing. Strokes and fills own a run of paths of the scene's
// pool; dots, marks and texts own an anchor.
struct SceneItem {
    ItemKind kind = ItemKind::Stroke;
    const char* tag = "";  // the entity it comes from: "line", "arc", ...
    std::int32_t lgrp = 0;
    std::int32_t lay = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB of the pen or the fill
    std::int32_t ltp = 1;   // host line type (strokes)
    std::int32_t wid = 0;   // host line width (strokes)
    bool closed = false;    // strokes: every path is a closed ring
    // Strokes: every path is a segment of its own, a run of plain lines of
    // one look held as one item (a million lines cost no item each).
    bool separate = false;
    std::uint32_t firstPath = 0;  // strokes and fills: Scene::paths
    std::uint32_t pathCount = 0;
    std::uint32_t anchor = 0;  // dots, marks and texts: Scene::anchors
};

struct SceneAnchor {
    DrawPoint at;
    double markScale = 1.0;     // marks
    double angle = 0.0;         // marks and texts, radians
    std::int32_t markCode = 0;  // marks; kBlockMark for a block insert
    std::u16string text;        // texts, and the name of a block insert
    double height = 0.0;        // texts, in drawing units
    double charWidth = 0.0;     // texts: a full-width character's width, in drawing units
    double spacing = 0.0;       // texts: between characters, in drawing units
};

constexpr std::int32_t kBlockMark = 1000;

// A point the host's user indicated, marked over the drawing.
struct IndicatedMark {
    DrawPoint at;
    std::int32_t number = 1;
};

struct Scene {
    std::vector<SceneItem> items;  // in the order the entities were read
    PathPool<DrawPoint> paths;
    std::vector<SceneAnchor> anchors;
    DrawBox box;
    std::int32_t drawn = 0;                                       // entities that gave something to draw
    std::int32_t skipped = 0;                                     // entities with unusable numbers
    std::array<std::int32_t, JwwKind::Count + 1> drawnPerKind{};  // by entity kind 1..Count
    std::vector<IndicatedMark> indicated;                         // drawn on top, inside the extent
    bool scaleBar = false;                                        // a bar of a round length, bottom left
};

// Builds a scene entity by entity, in drawing order; consecutive lines of
// one curve (the same CrvNo, not 0) that share their look become one stroke.
// An entity with unusable numbers is counted as skipped.
class SceneBuilder {
public:
    // From now on every item takes this colour (the host's entities under
    // an answer), or its own again when none.
    void Shade(std::optional<std::uint32_t> rgb) { shade_ = rgb; }
    // The scales of the layer groups 0..15: texts are sized on paper and
    // drawn at their group's scale.
    void GroupScales(const std::array<double, 16>& scales) { groupScale_ = scales; }
    void MarkIndicated(DrawPoint at, std::int32_t number);
    void ScaleBar() { scene_.scaleBar = true; }
    // The scene so far, for its counts.
    const Scene& Peek() const { return scene_; }

    void Add(const TJwwEntLine& l);
    void Add(const TJwwEntCircle& c);
    void Add(const TJwwEntArc& a);  // equal start and end angles: a full turn
    void Add(const TJwwEntText& t);
    void Add(const TJwwEntPnt& p);
    void Add(const TJwwEntMark& m);
    void Add(const TJwwEntDim& d);
    void Add(const TJwwEntBlk& b);
    void Add(const TJwwEntSld2& s);
    void Add(const TJwwEntSld3& s);
    void Add(const TJwwEntSld4& s);
    void AddSector(const TJwwEntSldC& s);   // "sc": centre and arc
    void AddSegment(const TJwwEntSldC& s);  // "se": arc and chord
    void AddRing(const TJwwEntSldD& s);     // "so"
    void AddArcBand(const TJwwEntSldD& s);  // "sg"
    Scene Finish();

private:
    template <class Draw>
    void Entity(std::int32_t kind, Draw draw);
    void Count(std::int32_t kind, std::size_t itemsBefore, std::int32_t skippedBefore, bool joined);
    bool AddLine(const TJwwEntLine& l);
    bool ContinueCurve(const TJwwEntLine& l);
    bool JoinsLastRun(const SceneItem& it) const;
    void AddSegmentToLastRun(DrawPoint p1, DrawPoint p2);
    bool AddStroke(SceneItem it, std::initializer_list<std::span<const DrawPoint>> paths, bool closed);
    void AddFill(const TJwwEntAttr& att, std::int32_t color, std::initializer_list<std::span<const DrawPoint>> rings);
    void AddPaths(SceneItem& it, std::initializer_list<std::span<const DrawPoint>> paths);
    void AddText(const TJwwEntText& t, const char* tag);
    void AddCurvedSolid(const TJwwEntSldC& s, bool withCentre);
    void AddBand(const TJwwEntSldD& s);
    void AddAnchored(SceneItem it, SceneAnchor anchor);

    SceneItem Item(ItemKind kind, const char* tag, const TJwwEntAttr& att) const;
    std::uint32_t Shaded(std::uint32_t rgb) const { return shade_ ? *shade_ : rgb; }
    double GroupScale(std::int32_t group) const;

    Scene scene_;
    std::optional<std::uint32_t> shade_;
    std::array<double, 16> groupScale_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t curve_ = 0;  // curve of the stroke last added, 0 for none
    TJwwEntAttr curveAttr_;
};

// Every entity of the exchange object's store, in store order.
void AddStoredEntities(SceneBuilder& b, const TJGdata& jg);
