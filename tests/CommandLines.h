// Test helper: the command buffer of an exchange object as UTF-8 lines, so
// that expectations read as plain string literals and failures print.
#pragma once

#include "jww/JwwGaibu.h"

#include <string>
#include <string_view>
#include <vector>

inline std::string ToUtf8(std::u16string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The meaningful lines of the command buffer, in order.
inline std::vector<std::string> CommandLines(const TJGdata& jg)
{
    std::vector<std::string> lines;
    for (std::int32_t k = 0; k < jg.t_MemN; ++k) lines.push_back(ToUtf8(jg.t_Mem[static_cast<std::size_t>(k)]));
    return lines;
}

// The lines appended since `from` lines were in the buffer.
inline std::vector<std::string> CommandLinesFrom(const TJGdata& jg, std::int32_t from)
{
    std::vector<std::string> all = CommandLines(jg);
    return std::vector<std::string>(all.begin() + from, all.end());
}
