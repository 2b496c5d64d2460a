/*
 * Turns host colour numbers and packed colour values into 0xRRGGBB.
 */
#include "tools/HostColours.h"

#include "jww/HostPalette.h"

std::uint32_t PackedToRGB(std::int32_t packed)
{
    const auto v = static_cast<std::uint32_t>(packed);
    const std::uint32_t r = v & 0xFFu;
    const std::uint32_t g = (v >> 8) & 0xFFu;
    const std::uint32_t b = (v >> 16) & 0xFFu;
    // Red and blue swap ends: 255, which is pure red, becomes 0xFF0000.
    return (r << 16) | (g << 8) | b;
}

std::uint32_t HostColourRGB(std::int32_t col, std::uint32_t fallback)
{
    if (!jww::InHostPalette(col)) return fallback;
    return PackedToRGB(jww::HostColourToRGB(col));
}
