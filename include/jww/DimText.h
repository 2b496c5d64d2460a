// The default text of a dimension: the length of its line.
#pragma once

#include <string>

namespace jww {

// The distance between (lx1, ly1) and (lx2, ly2), brought to the nearest
// whole multiple of 1e-10 (halves going up) and formatted by FToS: a line
// from (0, 0) to (1, 1) gives 1.4142135624, one from (0, 0) to (3, 4) gives 5.
std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2);

}  // namespace jww
