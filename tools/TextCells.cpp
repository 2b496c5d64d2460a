/*
 * Splits a UTF-16 text into characters and lays them end to end, so the length of a text is simply
 * the end of its last cell.
 */
#include "tools/TextCells.h"

#include "util/MyFunc.h"

namespace subhost {

std::vector<TextCell> TextCells(std::u16string_view text, double charWidth, double spacing)
{
    std::vector<TextCell> cells;
    double at = 0.0;
    for (std::size_t k = 0; k < text.size();) {
        TextCell cell;
        cell.first = k;
        const bool pair = k + 1 < text.size() && text[k] >= 0xD800 && text[k] <= 0xDBFF && text[k + 1] >= 0xDC00 &&
                          text[k + 1] <= 0xDFFF;
        cell.units = pair ? 2 : 1;
        cell.width = IsHalfWidth(text.substr(k, 1)) ? charWidth / 2.0 : charWidth;
        // Spacing goes only between cells: widths 10 and 5 with spacing 2 start at 0 and 12, so
        // the length is 17.
        if (!cells.empty()) at += spacing;
        cell.start = at;
        at += cell.width;
        cells.push_back(cell);
        k += cell.units;
    }
    return cells;
}

double TextLength(std::u16string_view text, double charWidth, double spacing)
{
    const auto cells = TextCells(text, charWidth, spacing);
    return cells.empty() ? 0.0 : cells.back().start + cells.back().width;
}

}  // namespace subhost
