/*
 * Two lookups that turn the host's line type and width numbers into a dash list and a pen width,
 * both in pixels.
 */
#include "tools/LineStyles.h"

#include <algorithm>

std::vector<double> DashPattern(std::int32_t ltp)
{
    switch (ltp) {
        case 2:
            return {6, 3};  // dashed
        case 3:
            return {3, 3};  // fine dashed
        case 4:
            return {12, 3, 2, 3};  // chain
        case 5:
            return {12, 3, 2, 3, 2, 3};  // double chain
        case 6:
            return {1.5, 3};  // dotted
        case 7:
            return {8, 3, 2, 3, 2, 3, 2, 3};  // triple chain
        case 8:
            return {16, 4};  // long dashed
        case 9:
            return {16, 4, 4, 4};  // long chain
        default:
            return {};
    }
}

double PenWidthPx(std::int32_t wid)
{
    if (wid <= 1) return 1.0;
    if (wid <= 100) return static_cast<double>(wid);
    // Hundredths of a pixel: 250 gives 2.5, and from 5000 upwards the result stays at 50.
    return std::clamp(static_cast<double>(wid) / 100.0, 1.0, 50.0);
}
