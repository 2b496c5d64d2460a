// The reader's real numbers. Nearly every number in a host file is a plain
// decimal of a few digits ("1234.567", "-0.5"), and a large file holds
// millions of them. For those the value SToF gives, the double nearest to
// the decimal, is one exact division: the digits (fewer than 16) and the
// power of ten (at most 10^15) are both exact doubles, and IEEE division
// rounds correctly. Every other text, with a sign "+", blanks, an exponent
// or more digits, is read by SToF itself.
#pragma once

#include "util/MyFunc.h"

#include <cstdint>
#include <string_view>

namespace temp_file_real_detail {

// Appends the run of decimal digits from p to `digits`; returns its end.
// The caller bounds the run (at most 17 units), so `digits` cannot overflow.
inline const char16_t* AppendDigits(const char16_t* p, const char16_t* end, std::uint64_t& digits)
{
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned>(*p) - u'0';
        if (d > 9) break;
        digits = digits * 10 + d;
    }
    return p;
}

}  // namespace temp_file_real_detail

inline double TempFileReal(std::u16string_view s)
{
    using temp_file_real_detail::AppendDigits;
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const std::size_t n = s.size();
    if (n == 0 || n > 17) return SToF(s);
    const char16_t* p = s.data();
    const char16_t* const end = p + n;
    const bool negative = *p == u'-';
    if (negative) ++p;

    // [-]digits[.digits]: the integer part, then at most one point and the
    // decimals; anything left over is not a plain decimal.
    std::uint64_t digits = 0;
    const char16_t* const intStart = p;
    p = AppendDigits(p, end, digits);
    const auto intCount = p - intStart;
    std::ptrdiff_t decimals = 0;
    if (p < end && *p == u'.') {
        const char16_t* const fracStart = ++p;
        p = AppendDigits(p, end, digits);
        decimals = p - fracStart;
    }
    const auto count = intCount + decimals;
    if (p != end || count == 0 || count > 15) return SToF(s);
    double v = static_cast<double>(digits);
    if (decimals > 0) v /= kPow10[decimals];
    return negative ? -v : v;
}
