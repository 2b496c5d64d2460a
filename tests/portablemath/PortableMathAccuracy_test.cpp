// The portable maths against MPFR, computed to 256 bits: the sine and cosine
// within 0.5 ulp and a little, the double-double atan2 to 2^-86 relative,
// VecAngle as its steps give it exactly, rounded once, and the dimension
// length as the exact decimal rounding of the distance. The other platforms
// need no MPFR of their own: portable_math_digest shows that they give the
// same bits as this one over the same kinds of inputs.
#include "jww/internal/ValueRules.h"
#include "util/MyFunc.h"
#include "util/PortableMath.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr mpfr_prec_t kPrecision = 256;

// One MPFR number with its lifetime.
struct Big {
    mpfr_t v;
    Big() { mpfr_init2(v, kPrecision); }
    explicit Big(double d) : Big() { mpfr_set_d(v, d, MPFR_RNDN); }
    ~Big() { mpfr_clear(v); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    double Rounded() const { return mpfr_get_d(v, MPFR_RNDN); }
};

// |got - exact| in units of the last place of the double nearest exact.
double UlpError(double got, const Big& exact)
{
    const double r = std::fabs(exact.Rounded());
    double ulp = std::nextafter(r, std::numeric_limits<double>::infinity()) - r;
    if (r == 0 || !std::isfinite(ulp)) ulp = std::numeric_limits<double>::denorm_min();
    Big diff(got);
    mpfr_sub(diff.v, diff.v, exact.v, MPFR_RNDN);
    mpfr_abs(diff.v, diff.v, MPFR_RNDN);
    return diff.Rounded() / ulp;
}

struct Range {
    const char* name;
    double lo, hi;
    bool logarithmic;  // lo and hi are decimal exponents, the sign random
};

// A misrounding can happen only within about 2^-37 ulp of a half-way point.
constexpr double kWorstUlps = 0.5 + 0x1p-30;

TEST(PortableMathAccuracy, SineAndCosineWithinHalfAnUlpAndABit)
{
    const Range ranges[] = {
        {"tree angles", -100.0, 100.0, false},
        {"near the reduction limit", 0x1p30, 0x1p32, false},
        {"all magnitudes", -300.0, 300.0, true},
    };
    std::mt19937_64 gen(12345);
    Big exact;
    for (const Range& r : ranges) {
        std::uniform_real_distribution<double> dist(r.lo, r.hi);
        double worst = 0;
        int misrounded = 0;
        for (int i = 0; i < 200000; ++i) {
            double x = dist(gen);
            if (r.logarithmic) x = (gen() & 1 ? -1 : 1) * std::pow(10.0, x);
            double s = 0, c = 0;
            ramus::PortableSinCos(x, s, c);
            const Big bx(x);
            mpfr_sin(exact.v, bx.v, MPFR_RNDN);
            worst = std::max(worst, UlpError(s, exact));
            misrounded += s != exact.Rounded();
            mpfr_cos(exact.v, bx.v, MPFR_RNDN);
            worst = std::max(worst, UlpError(c, exact));
            misrounded += c != exact.Rounded();
        }
        EXPECT_LT(worst, kWorstUlps) << r.name;
        RecordProperty(std::string(r.name) + " misrounded of 400000", misrounded);
    }
}

TEST(PortableMathAccuracy, HardArgumentsForTheReduction)
{
    // Doubles that come closest to a multiple of pi/2, and the largest ones.
    const double cases[] = {0x1.921fb54442d18p0,
                            0x1.921fb54442d18p1,
                            0x1.6ac5b262ca1ffp849,
                            0x1.5b5e9e2e1e3bep1019,
                            0x1.fffffffffffffp1023,
                            6381956970095103.0 * 0x1p797,
                            1e22,
                            0x1.fffffffffffffp30,
                            0x1p31,
                            5.0e-324,
                            -0x1.0p-1022};
    Big exact;
    for (const double x : cases) {
        double s = 0, c = 0;
        ramus::PortableSinCos(x, s, c);
        const Big bx(x);
        mpfr_sin(exact.v, bx.v, MPFR_RNDN);
        EXPECT_LT(UlpError(s, exact), kWorstUlps) << x;
        mpfr_cos(exact.v, bx.v, MPFR_RNDN);
        EXPECT_LT(UlpError(c, exact), kWorstUlps) << x;
    }
}

TEST(PortableMathAccuracy, Atan2PairTo2ToTheMinus86AboveTinyAngles)
{
    std::mt19937_64 gen(777);
    std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
    std::uniform_real_distribution<double> exponent(-590.0, 590.0);
    Big exact, got;
    double worst = 0;
    int tiny = 0;
    for (int i = 0; i < 200000; ++i) {
        double y = dist(gen), x = dist(gen);
        if (i % 7 == 0) x *= 1e-9;
        if (i % 5 == 0) y *= std::pow(10.0, exponent(gen) / 2);  // ratios down to about 1e-300
        const ramus::DoubleDouble a = ramus::PortableAtan2Extended(y, x);
        const Big by(y), bx(x);
        mpfr_atan2(exact.v, by.v, bx.v, MPFR_RNDN);
        if (mpfr_get_exp(exact.v) < -598) {
            // An angle this small may be the quotient, rounded once.
            ASSERT_EQ(a.hi, exact.Rounded()) << y << ", " << x;
            ++tiny;
            continue;
        }
        mpfr_set_d(got.v, a.hi, MPFR_RNDN);
        mpfr_add_d(got.v, got.v, a.lo, MPFR_RNDN);
        mpfr_sub(got.v, got.v, exact.v, MPFR_RNDN);
        mpfr_div(got.v, got.v, exact.v, MPFR_RNDN);
        worst = std::max(worst, std::fabs(got.Rounded()));
    }
    EXPECT_LT(worst, 0x1p-86);
    EXPECT_GT(tiny, 1000);  // the inputs reach the quotient's range
}

// VecAngle's steps done exactly: atan2, the test against 1e-10 (the double),
// the decimal full turn; then one rounding.
double ExactVecAngle(double dx, double dy)
{
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0.0;
    Big a, turn;
    const Big by(dy), bx(dx);
    mpfr_atan2(a.v, by.v, bx.v, MPFR_RNDN);
    const Big limit(1e-10);
    if (mpfr_cmpabs(a.v, limit.v) <= 0) return 0.0;
    if (mpfr_sgn(a.v) < 0) {
        mpfr_set_str(turn.v, "6.28318530717958", 10, MPFR_RNDN);
        mpfr_add(a.v, a.v, turn.v, MPFR_RNDN);
    }
    return a.Rounded();
}

TEST(PortableMathAccuracy, VecAngleIsTheExactStepsRoundedOnce)
{
    std::mt19937_64 gen(4242);
    std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
    int misrounded = 0;
    for (int i = 0; i < 200000; ++i) {
        const double dx = dist(gen), dy = i % 11 == 0 ? dist(gen) * 1e-13 : dist(gen);
        const double want = ExactVecAngle(dx, dy);
        const double got = VecAngle(dx, dy);
        if (got != want) {
            ++misrounded;
            // Only a last-bit difference where the exact value is a tie in all but name.
            ASSERT_EQ(std::fabs(got - want), std::nextafter(std::fabs(want), 10.0) - std::fabs(want))
                << dx << ", " << dy;
        }
    }
    EXPECT_LE(misrounded, 2);
}

// The decimal rounding, exactly: n = floor(d * 1e10 + 1/2), then n / 1e10
// rounded once.
double ExactDimLength(double d)
{
    Big v(d), step;
    mpfr_mul_ui(v.v, v.v, 10000000000u, MPFR_RNDN);  // exact at 256 bits for d below 2^150
    mpfr_add_d(v.v, v.v, 0.5, MPFR_RNDN);
    mpfr_floor(v.v, v.v);
    mpfr_div_ui(v.v, v.v, 10000000000u, MPFR_RNDN);
    return v.Rounded();
}

TEST(PortableMathAccuracy, DimLineLengthIsTheExactDecimalRounding)
{
    std::mt19937_64 gen(99);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    for (int i = 0; i < 300000; ++i) {
        const double scale = std::pow(10.0, exponent(gen));
        const double x = dist(gen) * scale, y = i % 3 == 0 ? 0.0 : dist(gen) * scale;
        const double d = PtDist(0, 0, x, y);
        ASSERT_EQ(DimLineLength(0, 0, x, y), ExactDimLength(d)) << x << ", " << y;
    }
    // Exact halves go up; just below and above them.
    for (int odd = 1; odd < 20001; odd += 2) {
        const double d = std::ldexp(static_cast<double>(odd), -11);  // d * 1e10 ends in .5
        for (const double v : {d, std::nextafter(d, 0.0), std::nextafter(d, 1.0)})
            ASSERT_EQ(DimLineLength(0, 0, v, 0), ExactDimLength(v)) << v;
    }
}

}  // namespace
