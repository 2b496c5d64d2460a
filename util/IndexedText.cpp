// Text access by 0-based index and the character classes, all by UTF-16
// code unit.
#include "util/MyFunc.h"

#include <algorithm>

std::int32_t StrLen(std::u16string_view s)
{
    return static_cast<std::int32_t>(s.size());
}

// An index outside the text gives an empty text instead of reading past it.
std::u16string StrChar(std::u16string_view s, std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return {};
    return std::u16string(1, s[static_cast<std::size_t>(i)]);
}

std::int32_t StrPos(std::u16string_view sub, std::u16string_view s)
{
    if (sub.empty() || s.empty()) return -1;
    const std::size_t at = s.find(sub);
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

namespace {
// Start index of StrFrom / StrMid: negative indexes start at 0, indexes past
// the end at the end.
std::size_t ClampedStart(std::u16string_view s, std::int32_t i)
{
    return i < 0 ? 0 : std::min(static_cast<std::size_t>(i), s.size());
}
}  // namespace

std::u16string StrFrom(std::u16string_view s, std::int32_t i)
{
    return std::u16string(s.substr(ClampedStart(s, i)));
}

std::u16string StrMid(std::u16string_view s, std::int32_t i, std::int32_t n)
{
    const std::size_t start = ClampedStart(s, i);
    const std::size_t count = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), s.size() - start);
    return std::u16string(s.substr(start, count));
}

std::u16string StripBlanks(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t c : s) {
        if (c > u' ' && c != u'\u3000') out.push_back(c);
    }
    return out;
}

// Compared as texts, not as characters: " x" lies between " " and "~" too.
// The callers pass one-character texts, for which this is printable ASCII or
// half-width katakana and its punctuation.
bool IsHalfWidth(std::u16string_view s)
{
    constexpr std::u16string_view kAsciiFirst = u"\u0020", kAsciiLast = u"\u007E";
    constexpr std::u16string_view kKanaFirst = u"\uFF61", kKanaLast = u"\uFF9F";
    return (s >= kAsciiFirst && s <= kAsciiLast) || (s >= kKanaFirst && s <= kKanaLast);
}

// An empty text has no first code unit and gives 0.
std::int32_t SurrogateKind(std::u16string_view s)
{
    if (s.empty()) return 0;
    const char16_t c = s.front();
    if (c >= 0xD800 && c <= 0xDBFF) return 1;
    if (c >= 0xDC00 && c <= 0xDFFF) return 2;
    return 0;
}
