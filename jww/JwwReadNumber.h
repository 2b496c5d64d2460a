// The reader's real numbers. Nearly every number in a host file is a plain
// decimal of a few digits ("1234.567", "-0.5"), and a large file holds
// millions of them. For those the value SToF gives, the double nearest to
// the decimal, is one exact division: the digits (fewer than 16) and the
// power of ten (at most 10^22) are both exact doubles, and IEEE division
// rounds correctly. Every other text, with a sign "+", blanks, an exponent
// or more digits, is read by SToF itself.
#pragma once

#include "util/MyFunc.h"

#include <cstdint>
#include <string_view>

inline double TempFileReal(std::u16string_view s)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const std::size_t n = s.size();
    if (n == 0 || n > 17) return SToF(s);
    const bool negative = s[0] == u'-';
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1;  // digits after the point; -1 while no point was seen
    for (std::size_t i = negative ? 1 : 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - u'0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return SToF(s);
        }
    }
    if (count == 0 || count > 15) return SToF(s);
    double v = static_cast<double>(digits);
    if (decimals > 0) v /= kPow10[decimals];
    return negative ? -v : v;
}
