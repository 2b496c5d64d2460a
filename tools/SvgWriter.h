// A laid-out picture as an SVG document, streamed as text.
#pragma once

#include "tools/Picture.h"

#include <ostream>

// The document: a white background, then every primitive in order; runs of
// primitives on one layer sit in a group that names the layer group and the
// layer. A two-point stroke is a <line>, longer ones <polyline>, <polygon>
// or <path>; fills are even-odd <path>s; texts are <text>.
void WriteSvg(const Picture& pic, std::ostream& out);
