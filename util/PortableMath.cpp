// Sine, cosine and atan2 from IEEE basic operations on double, carried in
// double-double: the argument reduction, the polynomials and the tables are
// all spelled out here, so no platform's maths library or long double format
// decides the last bit.
#include "util/PortableMath.h"

#include "internal/PortableMathTables.h"
#include "util/DoubleDouble.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using ramus::DoubleDouble;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
namespace dd = ramus::dd;
namespace tables = ramus::portable_math_tables;

// Below this the quadrant count k is exact and k times a part of pi/2 is an
// exact double-double.
constexpr double kModerateLimit = 0x1p31;

// Words of 2/pi taken per large reduction: the fraction then carries about
// 138 bits below the binary point, enough for the closest a double comes to
// a multiple of pi/2.
constexpr int kReductionWords = 7;

// x = r + q * pi/2 with |r| <= pi/4 (a little more after rounding of q).
struct Reduced {
    DoubleDouble r;
    unsigned quadrant;  // q mod 4
};

// Round to the nearest integer (ties to even) by the shifter trick: for
// |v| < 2^51 the sum has no bits below the units place.
double RoundToInteger(double v)
{
    constexpr double kShifter = 0x1.8p52;
    return (v + kShifter) - kShifter;
}

Reduced ReduceModerate(double ax)
{
    const double k = RoundToInteger(ax * tables::kTwoOverPi);
    // k * part1 is exact as a pair and its high part is within a factor of
    // two of ax, so the first difference is exact; the other parts subtract
    // what is left of k * pi/2.
    const DoubleDouble p1 = dd::TwoProd(k, tables::kPio2Parts[0]);
    DoubleDouble r = dd::TwoSum(ax - p1.hi, -p1.lo);
    r = dd::Add(r, dd::Neg(dd::TwoProd(k, tables::kPio2Parts[1])));
    r = dd::Add(r, -(k * tables::kPio2Parts[2]));
    return {r, static_cast<unsigned>(static_cast<std::int64_t>(k) & 3)};
}

// Bits [at, at + 64) of a little-endian number of 32-bit limbs.
u64 Bits64(const u32* limbs, int count, int at)
{
    u64 out = 0;
    for (int b = 0; b < 64; b += 32) {
        const int pos = at + b;
        const int w = pos / 32, s = pos % 32;
        u64 piece = 0;
        if (w < count) piece = limbs[w] >> s;
        if (s != 0 && w + 1 < count) piece |= static_cast<u64>(limbs[w + 1]) << (32 - s);
        out |= (piece & 0xFFFFFFFFu) << b;
    }
    return out;
}

// hi * 2^-64 + lo * 2^-128 as a pair: three exact pieces of 53, 53 and 22
// bits, summed without loss.
DoubleDouble FractionToPair(u64 hi, u64 lo)
{
    const double a = static_cast<double>(hi >> 11) * 0x1p-53;
    const double b = static_cast<double>(((hi & 0x7FFu) << 42) | (lo >> 22)) * 0x1p-106;
    const double c = static_cast<double>(lo & 0x3FFFFFu) * 0x1p-128;
    return dd::Add(dd::TwoSum(a, b), c);
}

// Exact reduction of a large finite |x| (Payne and Hanek): the integer
// product of the mantissa with the bits of 2/pi around the binary point of
// x * 2/pi gives the quadrant and the fraction to some 128 bits.
Reduced ReduceLarge(double ax)
{
    u64 bits = 0;
    std::memcpy(&bits, &ax, sizeof bits);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;  // ax = m * 2^e
    const u64 m = (bits & ((u64{1} << 52) - 1)) | (u64{1} << 52);

    // Words before `first` only add multiples of 4 to x * 2/pi.
    const int first = e >= 2 ? (e - 2) / 32 : 0;
    constexpr int kLimbs = kReductionWords + 2;
    u32 product[kLimbs] = {};
    const u64 mLo = m & 0xFFFFFFFFu, mHi = m >> 32;
    for (int i = 0; i < kReductionWords; ++i) {
        // Word i (most significant first) sits at limb kReductionWords-1-i.
        const u64 w = tables::kTwoOverPiBits[static_cast<std::size_t>(first + i)];
        const int at = kReductionWords - 1 - i;
        u64 carry = 0;
        const u64 parts[2] = {w * mLo, w * mHi};
        for (int j = 0; j < 2; ++j) {
            const u64 sum = static_cast<u64>(product[at + j]) + (parts[j] & 0xFFFFFFFFu) + carry;
            product[at + j] = static_cast<u32>(sum);
            carry = (sum >> 32) + (parts[j] >> 32);
        }
        for (int j = at + 2; carry != 0 && j < kLimbs; ++j) {
            const u64 sum = static_cast<u64>(product[j]) + carry;
            product[j] = static_cast<u32>(sum);
            carry = sum >> 32;
        }
    }
    // x * 2/pi = product * 2^-point.
    const int point = 32 * (first + kReductionWords) - e;
    unsigned quadrant = static_cast<unsigned>(Bits64(product, kLimbs, point) & 3);
    u64 hi = Bits64(product, kLimbs, point - 64);
    u64 lo = Bits64(product, kLimbs, point - 128);
    bool negative = false;
    if (hi >> 63) {
        // A fraction of a half or more belongs to the next quadrant.
        ++quadrant;
        negative = true;
        lo = ~lo + 1;
        hi = ~hi + (lo == 0 ? 1 : 0);
    }
    const DoubleDouble r = dd::Mul(FractionToPair(hi, lo), tables::kPio2);
    return {negative ? dd::Neg(r) : r, quadrant & 3};
}

// lead[0] + lead[1] z + ... + tail[0] z^L + tail[1] z^(L+1) + ...: the tail,
// small beside the leading terms, in plain double by Horner's scheme; the
// leading terms, whose coefficients and products need more than 53 bits, in
// double-double.
template <std::size_t L, std::size_t T>
DoubleDouble Series(const std::array<DoubleDouble, L>& lead, const std::array<double, T>& tail, DoubleDouble z)
{
    double t = tail[T - 1];
    for (std::size_t k = T - 1; k-- > 0;) t = t * z.hi + tail[k];
    DoubleDouble p = dd::AddSmaller(lead[L - 1], dd::Mul(z, t));
    for (std::size_t k = L - 1; k-- > 0;) p = dd::AddSmaller(lead[k], dd::Mul(p, z));
    return p;
}

// sin r and cos r for |r| <= pi/4 (and slightly beyond): r = r0 + t with r0
// the nearest point of the table and |t| <= 2^-9, then
//   sin r = sin r0 + (sin r0 (cos t - 1) + cos r0 sin t)
//   cos r = cos r0 + (cos r0 (cos t - 1) - sin r0 sin t).
// The series of t are short; their leading terms and the products with the
// table's values are pairs.
void SinCosKernel(DoubleDouble r, DoubleDouble& s, DoubleDouble& c)
{
    const bool negative = r.hi < 0;
    if (negative) r = dd::Neg(r);
    const double steps = RoundToInteger(r.hi * tables::kSinCosSteps);
    const tables::SinCosPoint& p = tables::kSinCosPoints[static_cast<std::size_t>(steps)];
    // r.hi - r0 is exact: both are multiples of r.hi's last place, and the
    // difference is below 2^-9.
    const DoubleDouble t = dd::FastTwoSum(r.hi - steps / tables::kSinCosSteps, r.lo);
    const DoubleDouble z = dd::Mul(t, t);
    const DoubleDouble sinT = dd::Add(t, dd::Mul(dd::Mul(t, z), Series(tables::kSinLead, tables::kSinTail, z)));
    const DoubleDouble cosTLess1 = dd::Mul(z, Series(tables::kCosLead, tables::kCosTail, z));
    s = dd::Add(p.sine, dd::Add(dd::Mul(p.sine, cosTLess1), dd::Mul(p.cosine, sinT)));
    c = dd::Add(p.cosine, dd::Add(dd::Mul(p.cosine, cosTLess1), dd::Neg(dd::Mul(p.sine, sinT))));
    if (negative) s = dd::Neg(s);
}

// atan(num / den) for 0 <= num <= den, den in [1/2, 1) and num at least
// 2^-601: atan t = atan c + atan u with c the nearest eighth of t and
// u = (num - c den) / (den + c num), |u| <= 1/16. The products with c are
// exact pairs, so u is found to the full double-double precision.
DoubleDouble AtanRatio(double num, double den)
{
    const double eighths = RoundToInteger(num / den * 8.0);
    const auto i = static_cast<std::size_t>(eighths);
    const double c = eighths / 8.0;
    const DoubleDouble u = dd::Div(dd::Add(dd::TwoProd(-c, den), num), dd::Add(dd::TwoProd(c, num), den));
    const DoubleDouble z = dd::Mul(u, u);
    const DoubleDouble atanU = dd::Add(u, dd::Mul(dd::Mul(u, z), Series(tables::kAtanLead, tables::kAtanTail, z)));
    return dd::Add(tables::kAtanEighths[i], atanU);
}

// Below 2^-600 the arc tangent of t is t to far more than double-double
// precision.
constexpr int kTinyRatioExponent = -600;

// atan(small / large) for 0 < small <= large, both finite.
DoubleDouble AtanOfQuotient(double small, double large)
{
    int es = 0, el = 0;
    std::frexp(small, &es);
    std::frexp(large, &el);
    if (es - el < kTinyRatioExponent) return {small / large, 0.0};  // correctly rounded, subnormal ones too
    // Scaled by the same power of two (exact: neither becomes subnormal), so
    // that no product of the arc tangent overflows or underflows.
    return AtanRatio(std::ldexp(small, -el), std::ldexp(large, -el));
}

}  // namespace

namespace ramus {

void PortableSinCos(double x, double& sine, double& cosine)
{
    if (x != x || x - x != 0.0) {  // NaN or infinite
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double ax = x < 0 ? -x : x;
    const Reduced red = ax < kModerateLimit ? ReduceModerate(ax) : ReduceLarge(ax);
    DoubleDouble s{}, c{};
    SinCosKernel(red.r, s, c);
    double sinA = 0, cosA = 0;  // of |x|; hi is the pair rounded to double
    switch (red.quadrant) {
        case 0:
            sinA = s.hi, cosA = c.hi;
            break;
        case 1:
            sinA = c.hi, cosA = -s.hi;
            break;
        case 2:
            sinA = -s.hi, cosA = -c.hi;
            break;
        default:
            sinA = -c.hi, cosA = s.hi;
            break;
    }
    // A zero argument keeps its sign in the sine.
    sine = x == 0 ? x : (x < 0 ? -sinA : sinA);
    cosine = cosA;
}

double PortableSin(double x)
{
    double s = 0, c = 0;
    PortableSinCos(x, s, c);
    return s;
}

double PortableCos(double x)
{
    double s = 0, c = 0;
    PortableSinCos(x, s, c);
    return c;
}

DoubleDouble PortableAtan2Extended(double y, double x)
{
    if (x != x || y != y) {
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        return {kNaN, kNaN};
    }
    const bool yNegative = std::signbit(y);
    const bool xNegative = std::signbit(x);
    const double ax = std::fabs(x), ay = std::fabs(y);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    DoubleDouble a{0.0, 0.0};  // the angle of (|x|, |y|), in [0, pi/2]
    if (ay == 0) {
        a = {0.0, 0.0};
    } else if (ax == 0) {
        a = tables::kPio2;
    } else if (ax == kInf || ay == kInf) {
        if (ax == ay)
            a = {tables::kPio2.hi / 2, tables::kPio2.lo / 2};
        else if (ay == kInf)
            a = tables::kPio2;
    } else if (ay <= ax) {
        a = AtanOfQuotient(ay, ax);
    } else {
        a = dd::Add(tables::kPio2, dd::Neg(AtanOfQuotient(ax, ay)));
    }
    if (xNegative) a = dd::Add(tables::kPi, dd::Neg(a));
    return yNegative ? dd::Neg(a) : a;
}

}  // namespace ramus
