// The tree line: a symmetric binary branching figure of straight segments,
// drawn as host line commands into an exchange object's command buffer.
//
// Free of any GUI type, so that the dialog, the substitute host and the
// benchmarks all draw the same tree.
#pragma once

#include "jww/JwwGaibu.h"

#include <cstdint>

// The five parameters of the dialog, as accepted by its OK tests. In the
// order of the dialog's fields p1..p5, whose meaning each one names.
struct TreeParams {
    std::int32_t levels = 4;      // p1: number of levels, 1..15
    std::int32_t lengthRule = 0;  // p2: 0 = distance P1-P2 / levels, else firstLength
    double halfAngle = 45.0;      // p3: half the spread angle, degrees
    double firstLength = 100.0;   // p4: given length of the first segment
    double ratio = 1.0;           // p5: ratio of a level's length to the previous one
};

// Writes the whole tree into jg's command buffer: the host's current layer
// group, layer, colour, line type and width, the trunk from the first
// indicated point toward the second, then every branch depth first.
void DrawTreeLine(TJGdata& jg, const TreeParams& params);

// One node's two branches at level `id` of `n` and, recursively, their
// subtrees: from (x, y), length l, parent direction a, half spread b (radians),
// each level's length the previous one times s.
void TreeLine2(TJGdata& jg, std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a,
               double b);
