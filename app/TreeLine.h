// The tree line: a symmetric binary branching figure of straight segments,
// drawn as host line commands into an exchange object's command buffer.
//
// Free of any GUI type, so that the dialog, the substitute host and the
// benchmarks all draw the same tree.
#pragma once

#include "app/TreeParams.h"
#include "jww/JwwGaibu.h"

#include <cstdint>

// Writes the whole tree into jg's command buffer: the host's current layer
// group, layer, colour, line type and width, the trunk from the first
// indicated point toward the second, then every branch depth first.
void DrawTreeLine(TJGdata& jg, const TreeParams& params);

// One node's two branches at level `id` of `n` and, recursively, their
// subtrees: from (x, y), length l, parent direction a, half spread b (radians),
// each level's length the previous one times s.
void Line2(TJGdata& jg, std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a, double b);
