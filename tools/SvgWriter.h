// A laid-out picture as an SVG document, written as text.
#pragma once

#include "tools/Picture.h"

#include <string>

// The document: a white background, then every primitive in order; runs of
// primitives on one layer sit in a group that names the layer group and the
// layer. A two-point stroke is a <line>, longer ones <polyline>, <polygon>
// or <path>; fills are even-odd <path>s; texts are <text>.
std::string SvgDocument(const Picture& pic);
