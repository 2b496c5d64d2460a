// The host's colour table: the RGB value of each host colour number (1 to 9
// and 101 to 116), readable at compile time without an exchange object.
#pragma once

#include <cstdint>

namespace jww {

// RGB value packed red + 256 * green + 65536 * blue of host colour `col`;
// 0 for every number the table lacks (0, negative numbers, 10 to 100, 117
// and above).
constexpr std::int32_t HostColourToRGB(std::int32_t col)
{
    struct Rgb {
        std::int32_t r, g, b;
    };
    constexpr Rgb kBasic[9] = {
        {0, 192, 192}, {0, 0, 0},     {0, 192, 0},   {192, 192, 0},   {192, 0, 192},
        {0, 0, 255},   {0, 128, 128}, {255, 0, 128}, {255, 128, 255},
    };
    constexpr Rgb kExtended[16] = {
        {0, 0, 0},     {255, 0, 0},    {0, 255, 0},     {0, 0, 255},     {255, 255, 0}, {255, 0, 255},
        {0, 255, 255}, {0, 0, 0},      {192, 0, 128},   {192, 128, 64},  {255, 128, 0}, {128, 192, 128},
        {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128},
    };
    Rgb c{};
    if (col >= 1 && col <= 9) {
        c = kBasic[col - 1];
    } else if (col >= 101 && col <= 116) {
        c = kExtended[col - 101];
    } else {
        return 0;
    }
    return c.r + c.g * 256 + c.b * 65536;
}

// True for the numbers the table holds.
constexpr bool InHostPalette(std::int32_t col)
{
    return (col >= 1 && col <= 9) || (col >= 101 && col <= 116);
}

}  // namespace jww
