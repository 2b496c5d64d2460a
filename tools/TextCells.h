// How a text is laid out along its base line for drawing: one cell per
// character, half the character width for a half-width character
// (printable ASCII, half-width katakana), the whole width for any other, and
// the character spacing between neighbouring cells. This is the count that
// subhost draws and fits by; the host's own placement is its business.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace subhost {

struct TextCell {
    std::size_t first = 0;  // code unit where the character starts
    std::size_t units = 1;  // 1, or 2 for a surrogate pair
    double start = 0.0;     // along the base line, from the base point
    double width = 0.0;
};

// The cells of `text` for a character width (a full-width character) and a
// spacing, in any unit.
std::vector<TextCell> TextCells(std::u16string_view text, double charWidth, double spacing);

// From the base point to the end of the last cell; 0 for an empty text.
double TextLength(std::u16string_view text, double charWidth, double spacing);

}  // namespace subhost
