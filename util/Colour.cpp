// Colour packing: red + 256 * green + 65536 * blue.
#include "util/MyFunc.h"

// No range test and no masking; out-of-range parts wrap modulo 2^32 like the
// int32 arithmetic they stand for (unsigned, so an overflow is defined).
std::int32_t MakeRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    const std::uint32_t v =
        static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u + static_cast<std::uint32_t>(b) * 65536u;
    return static_cast<std::int32_t>(v);
}
