// Unsigned 128-bit integers for the exact arithmetic of the number texts
// (private to the utilities, not installed). Where the compiler has a
// 128-bit integer (g++ and clang on 64-bit targets) UInt128 is a thin wrapper
// of it; elsewhere (Visual Studio, 32-bit targets) it is two 64-bit halves
// with the same operations and the same results, the full-width product made
// of 32-bit partial products. RAMUS_NO_INT128 selects the halves on every
// compiler, so that they are built and tested here too.
//
// Only what the number texts need: the full product of two 64-bit numbers,
// sums, shifts by 0 to 127 places, comparisons and the quotient by a
// non-zero 64-bit divisor. Sums wrap modulo 2^128, as unsigned integers do.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace ramus::number_detail {

// Two 64-bit halves: the portable form.
class UInt128Halves {
public:
    constexpr UInt128Halves() = default;
    // Implicit, as an integer widens: comparisons and sums with a 64-bit
    // operand read as they would with the built-in type.
    constexpr UInt128Halves(std::uint64_t low) : lo_(low) {}
    constexpr UInt128Halves(std::uint64_t high, std::uint64_t low) : hi_(high), lo_(low) {}

    constexpr std::uint64_t High() const { return hi_; }
    constexpr std::uint64_t Low() const { return lo_; }

    // a * b in full: the four 32 x 32 -> 64-bit partial products, the middle
    // ones summed with the carry out of the lowest (the sum stays below 3 * 2^32).
    static constexpr UInt128Halves Product(std::uint64_t a, std::uint64_t b)
    {
        constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
        const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
    }

    // x / d for d != 0, the quotient in full.
    static constexpr UInt128Halves Quotient(UInt128Halves x, std::uint64_t d)
    {
        // The high half's quotient, then the remainder and the low half (a
        // two-word number below d * 2^64) divided as one.
        return {x.hi_ / d, DivideTwoWords(x.hi_ % d, x.lo_, d)};
    }

    friend constexpr UInt128Halves operator+(UInt128Halves a, UInt128Halves b)
    {
        const std::uint64_t lo = a.lo_ + b.lo_;
        return {a.hi_ + b.hi_ + (lo < a.lo_ ? 1u : 0u), lo};
    }
    // 0 <= n < 128, as for the built-in type.
    friend constexpr UInt128Halves operator<<(UInt128Halves a, int n)
    {
        if (n == 0) return a;
        if (n >= 64) return {a.lo_ << (n - 64), 0};
        return {(a.hi_ << n) | (a.lo_ >> (64 - n)), a.lo_ << n};
    }
    friend constexpr UInt128Halves operator>>(UInt128Halves a, int n)
    {
        if (n == 0) return a;
        if (n >= 64) return {0, a.hi_ >> (n - 64)};
        return {a.hi_ >> n, (a.lo_ >> n) | (a.hi_ << (64 - n))};
    }
    friend constexpr bool operator==(UInt128Halves a, UInt128Halves b) = default;
    friend constexpr std::strong_ordering operator<=>(UInt128Halves a, UInt128Halves b)
    {
        if (a.hi_ != b.hi_) return a.hi_ <=> b.hi_;
        return a.lo_ <=> b.lo_;
    }

private:
    // (high * 2^64 + low) / d for high < d, so that the quotient fits 64
    // bits: long division in base 2^32 with the divisor shifted to its top
    // bit, each quotient digit estimated from the divisor's top 32 bits and
    // corrected (at most twice) as in Knuth's algorithm D.
    static constexpr std::uint64_t DivideTwoWords(std::uint64_t high, std::uint64_t low, std::uint64_t d)
    {
        constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
        const int s = std::countl_zero(d);
        d <<= s;
        const std::uint64_t top = s == 0 ? high : (high << s) | (low >> (64 - s));
        low <<= s;
        const std::uint64_t d1 = d >> 32, d0 = d & (kBase - 1);
        const std::uint64_t low1 = low >> 32, low0 = low & (kBase - 1);

        std::uint64_t q1 = top / d1, rest = top % d1;
        while (q1 >= kBase || q1 * d0 > ((rest << 32) | low1)) {
            --q1;
            rest += d1;
            if (rest >= kBase) break;
        }
        const std::uint64_t middle = (top << 32) + low1 - q1 * d;  // modulo 2^64: the true value is below d

        std::uint64_t q0 = middle / d1;
        rest = middle % d1;
        while (q0 >= kBase || q0 * d0 > ((rest << 32) | low0)) {
            --q0;
            rest += d1;
            if (rest >= kBase) break;
        }
        return (q1 << 32) + q0;
    }

    std::uint64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};

#if defined(__SIZEOF_INT128__)
// The compiler's own 128-bit integer behind the same operations.
class UInt128Builtin {
public:
    __extension__ using Raw = unsigned __int128;

    constexpr UInt128Builtin() = default;
    constexpr UInt128Builtin(std::uint64_t low) : v_(low) {}
    constexpr UInt128Builtin(std::uint64_t high, std::uint64_t low) : v_((static_cast<Raw>(high) << 64) | low) {}

    constexpr std::uint64_t High() const { return static_cast<std::uint64_t>(v_ >> 64); }
    constexpr std::uint64_t Low() const { return static_cast<std::uint64_t>(v_); }
    constexpr Raw Value() const { return v_; }

    static constexpr UInt128Builtin Product(std::uint64_t a, std::uint64_t b)
    {
        return FromRaw(static_cast<Raw>(a) * b);
    }
    static constexpr UInt128Builtin Quotient(UInt128Builtin x, std::uint64_t d) { return FromRaw(x.v_ / d); }

    friend constexpr UInt128Builtin operator+(UInt128Builtin a, UInt128Builtin b) { return FromRaw(a.v_ + b.v_); }
    friend constexpr UInt128Builtin operator<<(UInt128Builtin a, int n) { return FromRaw(a.v_ << n); }
    friend constexpr UInt128Builtin operator>>(UInt128Builtin a, int n) { return FromRaw(a.v_ >> n); }
    friend constexpr bool operator==(UInt128Builtin a, UInt128Builtin b) = default;
    friend constexpr std::strong_ordering operator<=>(UInt128Builtin a, UInt128Builtin b) { return a.v_ <=> b.v_; }

private:
    static constexpr UInt128Builtin FromRaw(Raw v)
    {
        UInt128Builtin r;
        r.v_ = v;
        return r;
    }

    Raw v_ = 0;
};
#endif

#if defined(__SIZEOF_INT128__) && !defined(RAMUS_NO_INT128)
using UInt128 = UInt128Builtin;
#else
using UInt128 = UInt128Halves;
#endif

}  // namespace ramus::number_detail
