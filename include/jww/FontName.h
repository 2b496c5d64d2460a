// The bound on a font name: the longest name the exchange object keeps,
// wherever it keeps one (the host's current font CurFont, the font in force
// for new texts, each text's own font). Every text holds a copy of the font
// in force, so an unbounded name read once would cost its length for every
// text that follows; no font has a name this long (a system face name has at
// most 31 characters).
#pragma once

#include <cstddef>
#include <string_view>

namespace jww {

// The most UTF-16 code units of a font name that are kept.
inline constexpr std::size_t kFontNameUnits = 255;

// The part of `name` that is kept: all of it up to kFontNameUnits units,
// else its first kFontNameUnits units, or one fewer where the last of them
// is the first half of a surrogate pair whose second half would be cut off
// (so the bound never leaves half a character that the name did not have).
constexpr std::u16string_view BoundedFontName(std::u16string_view name)
{
    if (name.size() <= kFontNameUnits) return name;
    const char16_t last = name[kFontNameUnits - 1];
    const char16_t next = name[kFontNameUnits];
    const bool splitsPair = last >= 0xD800 && last <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF;
    return name.substr(0, splitsPair ? kFontNameUnits - 1 : kFontNameUnits);
}

}  // namespace jww
