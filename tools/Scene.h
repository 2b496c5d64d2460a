// What a temp file draws: the exchange object's entity store turned into
// drawable items in drawing coordinates, with the host's look of each entity
// (colour, line type, width) resolved.
#pragma once

#include "jww/JwwGaibu.h"

#include <array>
#include <cstdint>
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

struct SceneItem {
    ItemKind kind = ItemKind::Stroke;
    const char* tag = "";  // the entity it comes from: "line", "arc", ...
    std::int32_t lgrp = 0;
    std::int32_t lay = 0;
    std::uint32_t rgb = 0;                      // 0xRRGGBB of the pen or the fill
    std::int32_t ltp = 1;                       // host line type (strokes)
    std::int32_t wid = 0;                       // host line width (strokes)
    bool closed = false;                        // strokes: every path is a closed ring
    std::vector<std::vector<DrawPoint>> paths;  // strokes and fills

    DrawPoint at;               // dots, marks and texts
    double markScale = 1.0;     // marks
    double angle = 0.0;         // marks and texts, radians
    std::int32_t markCode = 0;  // marks; kBlockMark for a block insert
    std::u16string text;        // texts, and the name of a block insert
    double height = 0.0;        // texts, in drawing units
};

constexpr std::int32_t kBlockMark = 1000;

struct Scene {
    std::vector<SceneItem> items;  // in the order the entities were read
    DrawBox box;
    std::int32_t drawn = 0;                       // entities that gave something to draw
    std::int32_t skipped = 0;                     // entities with unusable numbers
    std::array<std::int32_t, 16> drawnPerKind{};  // by entity kind 1..15
};

// Every entity of the store, in store order; consecutive lines of one curve
// that share their look become one stroke.
Scene BuildScene(const TJGdata& jg);

// The name of an entity kind (1..15) as the tool reports it: "line", ...
const char* EntityKindName(std::int32_t kind);
