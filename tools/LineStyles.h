// How the host's line types and widths look on a picture.
#pragma once

#include <cstdint>
#include <vector>

// Dash pattern of a host line type in pixels: on, off, on, off, ...; empty
// for a solid line. Types 2 to 9 have their own patterns; every other type
// (1, the random lines 11 to 19, the doubled types from 31) is drawn solid.
std::vector<double> DashPattern(std::int32_t ltp);

// Pen width in pixels of a host line width: 0 is the thinnest line (1 px);
// 1 to 100 count pixels; larger values count hundredths, at most 50 px.
double PenWidthPx(std::int32_t wid);
