// Double-double arithmetic: a value as the unevaluated sum of two doubles,
// from error-free transformations on plain doubles (Knuth's two-sum,
// Dekker's two-product with Veltkamp's splitting). No fused multiply-add is
// used: std::fma may be a slow or inexact software routine, and the results
// must be the same bits everywhere. That needs every operation rounded on
// its own: no contraction of a*b+c (which changes the low parts and can
// spoil the splitting; the libraries build with -ffp-contract=off, and a
// digest test compares the bits across platforms) and no excess precision
// (checked below when compiling).
//
// The portable maths and the default dimension text are built on it; a tool
// may use it too, for its own exact sums and products, as long as the code
// that includes it is compiled without contraction as well (-ffp-contract=off
// with GCC and Clang, /fp:precise without /fp:contract with MSVC).
#pragma once

#include "util/PortableMath.h"

#include <cfloat>
#include <limits>

namespace ramus::dd {

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE-754 binary64");
static_assert(std::numeric_limits<double>::radix == 2 && std::numeric_limits<double>::digits == 53,
              "double must have a 53-bit significand");
static_assert(std::numeric_limits<double>::max_exponent == 1024 && std::numeric_limits<double>::min_exponent == -1021,
              "double must have binary64's exponent range");
static_assert(std::numeric_limits<double>::round_style == std::round_to_nearest,
              "double arithmetic must round to nearest");
// 0: every operation rounds to its own type; 1: float evaluates as double.
// 2 (the x87 unit's excess precision, 32-bit x86 without SSE2) breaks the
// error-free transformations. A library that does not say checks by target.
#if defined(FLT_EVAL_METHOD)
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1, "double must be evaluated without excess precision");
#elif defined(_M_IX86) && !(defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#error "double must be evaluated without excess precision: build with /arch:SSE2"
#endif

// a + b = s + e exactly, for any a and b (no overflow).
inline DoubleDouble TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b = s + e exactly, when |a| >= |b| or a is zero.
inline DoubleDouble FastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a = hi + lo with both halves of at most 26 significant bits; |a| must be
// below 2^995 so that the scaled value does not overflow.
inline void Split(double a, double& hi, double& lo)
{
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double t = kSplitter * a;
    hi = t - (t - a);
    lo = a - hi;
}

// a * b = p + e exactly, unless the product underflows or |a|, |b| >= 2^995.
inline DoubleDouble TwoProd(double a, double b)
{
    const double p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    Split(a, ah, al);
    Split(b, bh, bl);
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

// The sums and products below are accurate to about 2^-104 relative.
inline DoubleDouble Add(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    DoubleDouble u = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(u.hi, u.lo + t.lo);
}

// a + b when |b.hi| <= |a.hi| and the sum does not cancel much (the steps
// of a converging series): half the work of Add, as accurate there.
inline DoubleDouble AddSmaller(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble s = FastTwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

inline DoubleDouble Add(DoubleDouble a, double b)
{
    const DoubleDouble s = TwoSum(a.hi, b);
    return FastTwoSum(s.hi, s.lo + a.lo);
}

inline DoubleDouble Neg(DoubleDouble a)
{
    return {-a.hi, -a.lo};
}

inline DoubleDouble Mul(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble p = TwoProd(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble Mul(DoubleDouble a, double b)
{
    const DoubleDouble p = TwoProd(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

// Two quotient digits: the remainder of the first is found exactly enough
// that the pair is within about 2^-104 relative.
inline DoubleDouble Div(DoubleDouble a, DoubleDouble b)
{
    const double q1 = a.hi / b.hi;
    const DoubleDouble r = Add(a, Neg(Mul(b, q1)));
    return FastTwoSum(q1, r.hi / b.hi);
}

// a <= b for a normalized double-double a (|lo| at most half an ulp of hi).
inline bool AtMost(DoubleDouble a, double b)
{
    return a.hi < b || (a.hi == b && a.lo <= 0);
}

}  // namespace ramus::dd
