// Sine, cosine and atan2 from IEEE basic operations in long double: the
// argument reduction, the polynomials and the tables are all spelled out
// here, so no platform's maths library decides the last bit.
#include "util/PortableMath.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// pi/2 in three parts: 32 bits, 32 bits and 64 bits. k times either of the
// first two is exact for k below 2^32.
constexpr long double kPio2Part1 = 0xC.90FDAA200000000p-3L;
constexpr long double kPio2Part2 = 0x8.5A308D300000000p-37L;
constexpr long double kPio2Part3 = 0x9.8CC51701B839A25p-72L;
constexpr long double kPio2Hi = 0xC.90FDAA22168C235p-3L;
constexpr long double kPio2Lo = -0xE.CE675D1FC8F8CBBp-69L;
constexpr long double kPiHi = 0xC.90FDAA22168C235p-2L;
constexpr long double kPiLo = -0xE.CE675D1FC8F8CBBp-68L;
constexpr long double kTwoOverPi = 0xA.2F9836E4E44152Ap-4L;

// Above this the quadrant count no longer fits the three-part reduction.
constexpr double kCodyWaiteLimit = 0x1p31;

// Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)!, k = 1..9: on
// |r| <= pi/4 the first term left out is below 2^-66 of the result.
constexpr std::array<long double, 9> kSinCoef = {
    -0xA.AAAAAAAAAAAAAABp-6L,  0x8.888888888888889p-10L,  -0xD.00D00D00D00D00Dp-16L,
    0xB.8EF1D2AB6399C7Dp-22L,  -0xD.7322B3FAA271C7Fp-29L, 0xB.092309D43684BE5p-36L,
    -0xD.73F9F399DC0F88Fp-44L, 0xC.A963B81856A5359p-52L,  -0x9.7A4DA340A0AB926p-60L,
};
constexpr std::array<long double, 9> kCosCoef = {
    -0x8.000000000000000p-4L,  0xA.AAAAAAAAAAAAAABp-8L,   -0xB.60B60B60B60B60Bp-13L,
    0xD.00D00D00D00D00Dp-19L,  -0x9.3F27DBBC4FAE397p-25L, 0x8.F76C77FC6C4BDAAp-32L,
    -0xC.9CBA54603E4E906p-40L, 0xD.73F9F399DC0F88Fp-48L,  -0xB.413C31DCBECBBDEp-56L,
};
// (-1)^k / (2k+1), k = 1..9: on |u| <= 1/16 the first term left out is
// below 2^-72 of the result.
constexpr std::array<long double, 9> kAtanCoef = {
    -0xA.AAAAAAAAAAAAAABp-5L, 0xC.CCCCCCCCCCCCCCDp-6L,  -0x9.249249249249249p-6L,
    0xE.38E38E38E38E38Ep-7L,  -0xB.A2E8BA2E8BA2E8Cp-7L, 0x9.D89D89D89D89D8Ap-7L,
    -0x8.888888888888889p-7L, 0xF.0F0F0F0F0F0F0F1p-8L,  -0xD.79435E50D79435Ep-8L,
};
// atan(i/8), i = 0..8, as a sum of two long doubles.
constexpr std::array<long double, 9> kAtanHi = {
    0.0L,
    0xF.EADD4D5617B6E33p-7L,
    0xF.ADBAFC96406EB15p-6L,
    0xB.7B0CA0F26F78474p-5L,
    0xE.D63382B0DDA7B45p-5L,
    0x8.F005D5EF7F59F9Bp-4L,
    0xA.4BC7D1934F70924p-4L,
    0xB.8053E2BC2319E74p-4L,
    0xC.90FDAA22168C235p-4L,
};
constexpr std::array<long double, 9> kAtanLo = {
    0.0L,
    -0xD.DA19D8305DDC422p-73L,
    0xD.B8F3DEBEF442FCBp-71L,
    -0xE.AB9BDBA460376FAp-70L,
    0xD.FC88BD978751A07p-70L,
    0xB.906BC2CCB886E8Fp-69L,
    0xC.D43F9522BED64F7p-71L,
    -0xD.3496AB7BD6EEF0Bp-70L,
    -0xE.CE675D1FC8F8CBBp-70L,
};

// The binary fraction of 2/pi, 32 bits a word: enough for the exact
// reduction of every finite double.
constexpr std::array<u32, 40> kTwoOverPiBits = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
// Words of 2/pi taken per reduction: the fraction then carries about 138
// bits below the binary point, enough for the closest a double comes to a
// multiple of pi/2.
constexpr int kReductionWords = 7;

// x = r + q * pi/2 with |r| <= pi/4 (a little more after rounding of q).
struct Reduced {
    long double r;
    unsigned quadrant;  // q mod 4
};

long double Abs(long double v)
{
    return v < 0 ? -v : v;
}

// Round to the nearest integer (ties to even) by the shifter trick: for
// |v| < 2^62 the sum has no bits below the units place.
long double RoundToInteger(long double v)
{
    constexpr long double kShifter = 0xC.000000000000000p+60L;  // 1.5 * 2^63
    return (v + kShifter) - kShifter;
}

Reduced ReduceCodyWaite(long double x)
{
    const long double k = RoundToInteger(x * kTwoOverPi);
    // x - k * part1 is exact (the two are within a factor of two); the other
    // parts subtract what is left of k * pi/2.
    const long double r = ((x - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
    const auto q = static_cast<std::int64_t>(k);
    return {r, static_cast<unsigned>(q & 3)};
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
        const u64 w = kTwoOverPiBits[static_cast<std::size_t>(first + i)];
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
    const long double f = static_cast<long double>(hi) * 0x1p-64L + static_cast<long double>(lo) * 0x1p-128L;
    const long double r = f * kPio2Hi + f * kPio2Lo;
    return {negative ? -r : r, quadrant & 3};
}

// c[0] + c[1] z + ... + c[8] z^8 by Estrin's scheme: a short chain of
// dependent operations, which is what the x87 unit waits on.
long double Poly9(const std::array<long double, 9>& c, long double z, long double z2, long double z4)
{
    const long double q0 = c[0] + c[1] * z, q1 = c[2] + c[3] * z;
    const long double q2 = c[4] + c[5] * z, q3 = c[6] + c[7] * z;
    return (q0 + q1 * z2) + ((q2 + q3 * z2) + c[8] * z4) * z4;
}

// sin r and cos r for |r| <= pi/4 (and slightly beyond).
void SinCosKernel(long double r, long double& s, long double& c)
{
    const long double z = r * r;
    const long double z2 = z * z;
    const long double z4 = z2 * z2;
    s = r + r * z * Poly9(kSinCoef, z, z2, z4);
    c = 1.0L + z * Poly9(kCosCoef, z, z2, z4);
}

// atan t for 0 <= t <= 1: atan t = atan c + atan u, c the nearest eighth
// and u = (t - c) / (1 + t c), |u| <= 1/16.
long double AtanUnit(long double t)
{
    const auto i = static_cast<std::size_t>(RoundToInteger(t * 8.0L));
    const long double c = static_cast<long double>(i) / 8.0L;
    const long double u = (t - c) / (1.0L + t * c);
    const long double z = u * u;
    long double p = kAtanCoef.back();
    for (std::size_t k = kAtanCoef.size() - 1; k-- > 0;) p = p * z + kAtanCoef[k];
    return kAtanHi[i] + (u * z * p + kAtanLo[i] + u);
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
    const Reduced red = ax < kCodyWaiteLimit ? ReduceCodyWaite(ax) : ReduceLarge(ax);
    long double s = 0, c = 0;
    SinCosKernel(red.r, s, c);
    long double sinA = 0, cosA = 0;  // of |x|
    switch (red.quadrant) {
        case 0:
            sinA = s, cosA = c;
            break;
        case 1:
            sinA = c, cosA = -s;
            break;
        case 2:
            sinA = -s, cosA = -c;
            break;
        default:
            sinA = -c, cosA = s;
            break;
    }
    // A zero argument keeps its sign in the sine.
    sine = x == 0 ? x : static_cast<double>(x < 0 ? -sinA : sinA);
    cosine = static_cast<double>(cosA);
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

long double PortableAtan2Extended(double y, double x)
{
    if (x != x || y != y) return std::numeric_limits<long double>::quiet_NaN();
    const bool yNegative = y < 0 || (y == 0 && 1.0 / y < 0);
    const bool xNegative = x < 0 || (x == 0 && 1.0 / x < 0);
    const long double ax = Abs(x), ay = Abs(y);
    constexpr long double kInf = std::numeric_limits<long double>::infinity();
    long double a = 0;  // the angle of (|x|, |y|), in [0, pi/2]
    if (ay == 0) {
        a = 0;
    } else if (ax == 0) {
        a = kPio2Hi + kPio2Lo;
    } else if (ax == kInf || ay == kInf) {
        a = ax == ay ? (kPio2Hi + kPio2Lo) / 2 : (ax == kInf ? 0.0L : kPio2Hi + kPio2Lo);
    } else if (ay <= ax) {
        a = AtanUnit(ay / ax);  // the extended exponent range holds any quotient
    } else {
        a = kPio2Hi - AtanUnit(ax / ay) + kPio2Lo;
    }
    if (xNegative) a = kPiHi - a + kPiLo;
    return yNegative ? -a : a;
}

}  // namespace ramus
