#include "tools/HostColours.h"

#include "jww/JwwGaibu.h"

namespace {

// The store's colour setter leaves the RGB value of the colour just set in
// aCol; a private exchange object serves as the lookup.
std::int32_t LibraryRGB(std::int32_t col)
{
    static TJGdata palette;
    palette.A_Col(col, 0);
    return palette.aCol;
}

bool InHostTable(std::int32_t col)
{
    return (col >= 1 && col <= 9) || (col >= 101 && col <= 116);
}

}  // namespace

std::uint32_t PackedToRGB(std::int32_t packed)
{
    const auto v = static_cast<std::uint32_t>(packed);
    const std::uint32_t r = v & 0xFFu;
    const std::uint32_t g = (v >> 8) & 0xFFu;
    const std::uint32_t b = (v >> 16) & 0xFFu;
    return (r << 16) | (g << 8) | b;
}

std::uint32_t HostColourRGB(std::int32_t col, std::uint32_t fallback)
{
    if (!InHostTable(col)) return fallback;
    return PackedToRGB(LibraryRGB(col));
}
