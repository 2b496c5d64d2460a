// A scene laid out on a picture: drawing coordinates mapped to pixels (the
// y axis turned downwards), fitted with a margin, and every item reduced to
// strokes, fills and texts that a picture format only has to paint.
#pragma once

#include "tools/PathPool.h"
#include "tools/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

struct PxPoint {
    double x = 0.0;
    double y = 0.0;
};

// One painted thing. Strokes and fills own a run of the picture's paths
// (fills: rings, even-odd); texts own a label.
struct Primitive {
    enum class Kind { Stroke, Fill, Text } kind = Kind::Stroke;
    const char* tag = "";
    std::int32_t lgrp = 0;
    std::int32_t lay = 0;
    std::uint32_t rgb = 0;   // 0xRRGGBB
    double width = 1.0;      // strokes: pen width in pixels
    std::uint32_t dash = 0;  // strokes: Picture::dashes; 0 is the solid pen
    bool closed = false;     // strokes: every path is a ring
    bool separate = false;   // strokes: every path is a segment of its own
    std::uint32_t firstPath = 0;
    std::uint32_t pathCount = 0;
    std::uint32_t label = 0;  // texts: Picture::labels
};

// A text: the base point (start of the base line), the direction in degrees
// clockwise on the picture, the font size in pixels. A text of the drawing
// also has its character width and spacing (TextCells lays it out); 0 for
// subhost's own labels, which keep the font's own widths.
struct PictureLabel {
    PxPoint at;
    double angleDeg = 0.0;
    double fontPx = 10.0;
    std::u16string text;
    double charPx = 0.0;     // a full-width character's width
    double spacingPx = 0.0;  // between neighbouring characters
};

struct PictureSize {
    int width = 1024;
    int height = 0;  // 0: from the drawing's proportions
    int margin = 24;
};

struct Picture {
    int width = 0;
    int height = 0;
    double scale = 1.0;  // pixels per drawing unit
    std::vector<Primitive> prims;
    PathPool<PxPoint> paths;
    std::vector<std::vector<double>> dashes{{}};  // on/off in pixels; the first is empty: solid
    std::vector<PictureLabel> labels;
};

constexpr int kMaxPictureSide = 8192;

// Lays the scene out on a picture of the requested size. With no height
// given, the height follows the drawing's proportions (within 1 and
// kMaxPictureSide pixels).
Picture LayOut(const Scene& scene, const PictureSize& size);

// "#rrggbb".
std::string HexColour(std::uint32_t rgb);
