// The portable sine, cosine and extended atan2 against the platform's long
// double functions as references: within 0.51 ulp everywhere, the special
// values of the usual functions, and the exact reduction of huge arguments.
#include "util/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// |got - ref| in units of the last place of the double nearest ref.
double UlpError(double got, long double ref)
{
    const double r = std::fabs(static_cast<double>(ref));
    double ulp = std::nextafter(r, std::numeric_limits<double>::infinity()) - r;
    if (ulp == 0 || !std::isfinite(ulp)) ulp = std::numeric_limits<double>::denorm_min();
    return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / ulp);
}

struct Range {
    const char* name;
    double lo, hi;
    bool logarithmic;  // lo and hi are decimal exponents, the sign random
};

TEST(PortableMathTest, SineAndCosineWithinHalfAnUlpAndABit)
{
    const Range ranges[] = {
        {"tree angles", -100.0, 100.0, false},
        {"near the reduction limit", 0x1p30, 0x1p32, false},
        {"all magnitudes", -300.0, 300.0, true},
    };
    std::mt19937_64 gen(12345);
    for (const Range& r : ranges) {
        std::uniform_real_distribution<double> dist(r.lo, r.hi);
        double worst = 0;
        for (int i = 0; i < 200000; ++i) {
            double x = dist(gen);
            if (r.logarithmic) x = (gen() & 1 ? -1 : 1) * std::pow(10.0, x);
            double s = 0, c = 0;
            ramus::PortableSinCos(x, s, c);
            worst = std::max({worst, UlpError(s, sinl(x)), UlpError(c, cosl(x))});
            ASSERT_EQ(s, ramus::PortableSin(x));
            ASSERT_EQ(c, ramus::PortableCos(x));
        }
        EXPECT_LT(worst, 0.51) << r.name;
    }
}

TEST(PortableMathTest, HardArgumentsForTheReduction)
{
    // Doubles that come closest to a multiple of pi/2, and the largest ones.
    const double cases[] = {0x1.921fb54442d18p0,
                            0x1.921fb54442d18p1,
                            0x1.6ac5b262ca1ffp849,
                            0x1.5b5e9e2e1e3bep1019,
                            0x1.fffffffffffffp1023,
                            6381956970095103.0 * 0x1p797,
                            1e22,
                            5.0e-324,
                            -0x1.0p-1022};
    for (const double x : cases) {
        double s = 0, c = 0;
        ramus::PortableSinCos(x, s, c);
        EXPECT_LT(UlpError(s, sinl(x)), 0.51) << x;
        EXPECT_LT(UlpError(c, cosl(x)), 0.51) << x;
    }
}

TEST(PortableMathTest, SpecialValuesOfSineAndCosine)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::signbit(ramus::PortableSin(-0.0)));
    EXPECT_EQ(ramus::PortableCos(-0.0), 1.0);
    EXPECT_TRUE(std::isnan(ramus::PortableSin(inf)));
    EXPECT_TRUE(std::isnan(ramus::PortableCos(-inf)));
    EXPECT_TRUE(std::isnan(ramus::PortableSin(std::nan(""))));
}

TEST(PortableMathTest, Atan2AccurateToExtendedPrecision)
{
    std::mt19937_64 gen(777);
    std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
    long double worst = 0;
    for (int i = 0; i < 200000; ++i) {
        const double y = dist(gen), x = i % 7 == 0 ? dist(gen) * 1e-9 : dist(gen);
        const long double ref = atan2l(y, x);
        worst = std::max(worst, std::fabs(ramus::PortableAtan2Extended(y, x) - ref) / std::fabs(ref));
    }
    EXPECT_LT(worst, 0x1p-61L);
}

TEST(PortableMathTest, SpecialValuesOfAtan2)
{
    const double inf = std::numeric_limits<double>::infinity();
    const long double pi = atan2l(0.0L, -1.0L);
    struct Case {
        double y, x;
        long double want;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.0L},      {-0.0, 1.0, -0.0L}, {0.0, -1.0, pi},
        {-0.0, -1.0, -pi},     {0.0, -0.0, pi},    {1.0, 0.0, pi / 2},
        {-1.0, -0.0, -pi / 2}, {inf, inf, pi / 4}, {-inf, -inf, -3 * pi / 4},
        {1.0, -inf, pi},       {inf, 5.0, pi / 2}, {1e-300, 1e300, static_cast<long double>(1e-300) / 1e300},
    };
    for (const Case& c : cases) {
        const long double got = ramus::PortableAtan2Extended(c.y, c.x);
        EXPECT_LE(std::fabs(got - c.want), std::fabs(c.want) * 0x1p-62L) << c.y << ", " << c.x;
        EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(ramus::PortableAtan2Extended(std::nan(""), 1.0)));
}

}  // namespace
