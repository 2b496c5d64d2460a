// Colours as the host shows them: colour numbers through the host's colour
// table, taken from the exchange library so that the table exists once.
#pragma once

#include <cstdint>

// 0xRRGGBB of a colour number of the host (1 to 9, 101 to 116). Colour 10
// carries an explicit RGB value only on solids; elsewhere, and for numbers
// the table lacks, this gives `fallback`.
std::uint32_t HostColourRGB(std::int32_t col, std::uint32_t fallback);

// 0xRRGGBB of an RGB value packed red + 256 * green + 65536 * blue.
std::uint32_t PackedToRGB(std::int32_t packed);
