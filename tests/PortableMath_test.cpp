// The portable sine, cosine and double-double atan2: the exact rests of the
// pair arithmetic, the special values of the usual functions, the agreement
// of the single-result forms, and the properties of the pair. Their accuracy against high-precision references
// is tested in portablemath/, where MPFR is available.
#include "util/PortableMath.h"
#include "util/DoubleDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// pi and pi/2 as the pairs nearest to them.
constexpr ramus::DoubleDouble kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr ramus::DoubleDouble kPio2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr ramus::DoubleDouble kPio4 = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr ramus::DoubleDouble k3Pio4 = {0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54};

ramus::DoubleDouble Neg(ramus::DoubleDouble v)
{
    return {-v.hi, -v.lo};
}

// The error-free transformations give the exact rest, ties to even
// included.
TEST(DoubleDoubleTest, SumsAndProductsCarryTheExactRest)
{
    struct Case {
        const char* name;
        double a, b;
        ramus::DoubleDouble want;
    };
    constexpr double k53 = 0x1p53;
    const Case products[] = {
        {"(2^53-1)^2", k53 - 1, k53 - 1, {0x1p106 - 0x1p54, 1.0}},
        {"(1+2^-30)^2", 1 + 0x1p-30, 1 + 0x1p-30, {1 + 0x1p-29, 0x1p-60}},
        {"(1+2^-52)(1-2^-52)", 1 + 0x1p-52, 1 - 0x1p-52, {1.0, -0x1p-104}},
        {"(2^27+1)(2^27-1), a tie to even", 0x1p27 + 1, 0x1p27 - 1, {0x1p54, -1.0}},
        {"exact", 3.0, 0.25, {0.75, 0.0}},
    };
    for (const Case& c : products) {
        const ramus::DoubleDouble got = ramus::dd::TwoProd(c.a, c.b);
        EXPECT_EQ(got.hi, c.want.hi) << c.name;
        EXPECT_EQ(got.lo, c.want.lo) << c.name;
    }
    const Case sums[] = {
        {"1 + 2^-60", 1.0, 0x1p-60, {1.0, 0x1p-60}},
        {"2^53 + 1, a tie to even", k53, 1.0, {k53, 1.0}},
        {"the smaller first", 0x1p-60, -1.0, {-1.0, 0x1p-60}},
        {"cancelling", 1 + 0x1p-52, -1.0, {0x1p-52, 0.0}},
    };
    for (const Case& c : sums) {
        const ramus::DoubleDouble got = ramus::dd::TwoSum(c.a, c.b);
        EXPECT_EQ(got.hi, c.want.hi) << c.name;
        EXPECT_EQ(got.lo, c.want.lo) << c.name;
    }
}

TEST(PortableMathTest, SingleResultFormsAgreeWithSinCos)
{
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double x = i % 2 ? dist(gen) : dist(gen) * 1e-6;
        double s = 0, c = 0;
        ramus::PortableSinCos(x, s, c);
        ASSERT_EQ(s, ramus::PortableSin(x)) << x;
        ASSERT_EQ(c, ramus::PortableCos(x)) << x;
        ASSERT_LE(s * s + c * c, 1.0 + 0x1p-51) << x;
        ASSERT_GE(s * s + c * c, 1.0 - 0x1p-51) << x;
        // Odd sine, even cosine.
        ASSERT_EQ(ramus::PortableSin(-x), -s) << x;
        ASSERT_EQ(ramus::PortableCos(-x), c) << x;
    }
}

TEST(PortableMathTest, SpecialValuesOfSineAndCosine)
{
    EXPECT_TRUE(std::signbit(ramus::PortableSin(-0.0)));
    EXPECT_FALSE(std::signbit(ramus::PortableSin(0.0)));
    EXPECT_EQ(ramus::PortableCos(-0.0), 1.0);
    EXPECT_EQ(ramus::PortableSin(5.0e-324), 5.0e-324);  // sin x = x below 2^-26
    EXPECT_EQ(ramus::PortableSin(1e-9), 1e-9);
    EXPECT_EQ(ramus::PortableCos(1e-9), 1.0);
    EXPECT_TRUE(std::isnan(ramus::PortableSin(kInf)));
    EXPECT_TRUE(std::isnan(ramus::PortableCos(-kInf)));
    EXPECT_TRUE(std::isnan(ramus::PortableSin(std::nan(""))));
    EXPECT_TRUE(std::isnan(ramus::PortableCos(std::nan(""))));
}

TEST(PortableMathTest, SpecialValuesOfAtan2)
{
    struct Case {
        double y, x;
        ramus::DoubleDouble want;
    };
    const Case cases[] = {
        {0.0, 1.0, {0.0, 0.0}},
        {-0.0, 1.0, {-0.0, -0.0}},
        {0.0, -1.0, kPi},
        {-0.0, -1.0, Neg(kPi)},
        {0.0, -0.0, kPi},
        {-0.0, 0.0, {-0.0, -0.0}},
        {1.0, 0.0, kPio2},
        {-1.0, -0.0, Neg(kPio2)},
        {kInf, kInf, kPio4},
        {-kInf, -kInf, Neg(k3Pio4)},
        {1.0, -kInf, kPi},
        {kInf, 5.0, kPio2},
        {1.0, 1.0, kPio4},
        {-3.0, -3.0, Neg(k3Pio4)},
        {1e300, 1e300, kPio4},
        {5.0e-324, 1.0, {5.0e-324, 0.0}},
        // Far below 2^-600 the angle is the correctly rounded quotient.
        {1e-300, 1e300, {0.0, 0.0}},
        {3.0 * 5.0e-324, 1.5, {1.0e-323, 0.0}},
    };
    for (const Case& c : cases) {
        const ramus::DoubleDouble got = ramus::PortableAtan2Extended(c.y, c.x);
        EXPECT_EQ(got.hi, c.want.hi) << c.y << ", " << c.x;
        // 3pi/4 is pi less pi/4 in pair arithmetic: its low part may differ
        // from the nearest pair in its last bits.
        EXPECT_LE(std::fabs(got.lo - c.want.lo), std::fabs(c.want.hi) * 0x1p-104) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(got.hi), std::signbit(c.want.hi)) << c.y << ", " << c.x;
    }
    const ramus::DoubleDouble nan = ramus::PortableAtan2Extended(std::nan(""), 1.0);
    EXPECT_TRUE(std::isnan(nan.hi) && std::isnan(nan.lo));
    EXPECT_TRUE(std::isnan(ramus::PortableAtan2Extended(1.0, std::nan("")).hi));
}

// hi is the pair rounded to double: the low part is at most half a unit in
// the last place of hi, and the angle is odd in y.
TEST(PortableMathTest, Atan2PairIsNormalizedAndOdd)
{
    std::mt19937_64 gen(777);
    std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        const double y = dist(gen), x = i % 7 == 0 ? dist(gen) * 1e-9 : dist(gen);
        const ramus::DoubleDouble a = ramus::PortableAtan2Extended(y, x);
        const double halfUlp = (std::nextafter(std::fabs(a.hi), kInf) - std::fabs(a.hi)) / 2;
        ASSERT_LE(std::fabs(a.lo), halfUlp) << y << ", " << x;
        ASSERT_LE(std::fabs(a.hi), kPi.hi);
        const ramus::DoubleDouble m = ramus::PortableAtan2Extended(-y, x);
        ASSERT_EQ(m.hi, -a.hi) << y << ", " << x;
        ASSERT_EQ(m.lo, -a.lo) << y << ", " << x;
    }
}

}  // namespace
