// The 128-bit integers of the number texts: the two-halves form, which
// Visual Studio and 32-bit targets use, and the compiler's own where there
// is one, over the same table of known results; and the halves against the
// compiler's 128-bit arithmetic on random operands, where it has that.
#include "util/internal/UInt128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using ramus::number_detail::UInt128Halves;

constexpr std::uint64_t kMax = ~std::uint64_t{0};

struct Halves {
    std::uint64_t high, low;
};

template <class T>
::testing::AssertionResult Is(const T& v, Halves want)
{
    if (v.High() == want.high && v.Low() == want.low) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "got " << v.High() << ':' << v.Low() << ", want " << want.high
                                         << ':' << want.low;
}

template <class T>
class UInt128Test : public ::testing::Test {
};

#if defined(__SIZEOF_INT128__)
using Forms = ::testing::Types<UInt128Halves, ramus::number_detail::UInt128Builtin>;
#else
using Forms = ::testing::Types<UInt128Halves>;
#endif
TYPED_TEST_SUITE(UInt128Test, Forms);

TYPED_TEST(UInt128Test, Product)
{
    struct Case {
        std::uint64_t a, b;
        Halves want;
    };
    const Case cases[] = {
        {0, kMax, {0, 0}},
        {1, kMax, {0, kMax}},
        {kMax, kMax, {kMax - 1, 1}},                               // (2^64 - 1)^2 = 2^128 - 2^65 + 1
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},  // a carry out of the low half only
        {0xFFFFFFFFu, 0xFFFFFFFFu, {0, 0xFFFFFFFE00000001u}},
        {0x1FFFFFFFFFFFFFu, 7450580596923828125u, {0xCECB8F27F4200, 0x8C3A386C05EFF863u}},  // (2^53 - 1) * 5^27
        {0x123456789ABCDEF0u, 0x0FEDCBA987654321u, {0x121FA00AD77D742, 0x2236D88FE5618CF0u}},
        // One small and one full partial product in the middle.
        {0xFFFFFFFF00000001u, 0x00000001FFFFFFFFu, {0x1FFFFFFFD, 0x2FFFFFFFFu}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(TypeParam::Product(c.a, c.b), c.want)) << std::hex << c.a << " * " << c.b;
        EXPECT_TRUE(Is(TypeParam::Product(c.b, c.a), c.want)) << std::hex << c.b << " * " << c.a;
    }
}

TYPED_TEST(UInt128Test, Shifts)
{
    const TypeParam x{0x8000000000000001u, 0x8000000000000001u};
    struct Case {
        int n;
        Halves left, right;
    };
    const Case cases[] = {
        {0, {0x8000000000000001u, 0x8000000000000001u}, {0x8000000000000001u, 0x8000000000000001u}},
        {1, {0x0000000000000003u, 0x0000000000000002u}, {0x4000000000000000u, 0xC000000000000000u}},
        {63, {0xC000000000000000u, 0x8000000000000000u}, {1, 0x0000000000000003u}},
        {64, {0x8000000000000001u, 0}, {0, 0x8000000000000001u}},
        {65, {0x0000000000000002u, 0}, {0, 0x4000000000000000u}},
        {127, {0x8000000000000000u, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(x << c.n, c.left)) << "<< " << c.n;
        EXPECT_TRUE(Is(x >> c.n, c.right)) << ">> " << c.n;
    }
}

TYPED_TEST(UInt128Test, SumsCarryAndWrap)
{
    EXPECT_TRUE(Is(TypeParam{kMax} + TypeParam{1}, {1, 0}));
    EXPECT_TRUE(Is(TypeParam{5, kMax} + TypeParam{kMax}, {6, kMax - 1}));
    EXPECT_TRUE(Is(TypeParam{kMax, kMax} + TypeParam{2}, {0, 1}));
}

TYPED_TEST(UInt128Test, Comparisons)
{
    EXPECT_LT(TypeParam(0, kMax), TypeParam(1, 0));  // the high half decides first
    EXPECT_GT(TypeParam(1, 0), TypeParam(kMax));
    EXPECT_LT(TypeParam(1, 1), TypeParam(1, 2));
    EXPECT_EQ(TypeParam(0, 42), TypeParam{42});
    EXPECT_NE(TypeParam(1, 42), TypeParam{42});
}

TYPED_TEST(UInt128Test, Quotient)
{
    struct Case {
        Halves x;
        std::uint64_t d;
        Halves want;
    };
    const Case cases[] = {
        {{0, 100}, 7, {0, 14}},
        {{1, 0}, 2, {0, 0x8000000000000000u}},
        {{kMax, kMax}, 1, {kMax, kMax}},
        {{kMax, kMax}, kMax, {1, 1}},
        {{kMax, kMax}, 0xFFFFFFFFu, {0x100000001u, 0x100000001u}},
        {{kMax - 1, 1}, kMax, {0, kMax}},  // (2^64 - 1)^2 / (2^64 - 1)
        // A divisor with its top bit set (no normalising shift) and one of
        // 33 bits (the widest shift), where the digit estimates need correcting.
        {{0x7FFFFFFFFFFFFFFFu, 0}, 0x8000000000000001u, {0, 0xFFFFFFFFFFFFFFFCu}},
        {{0, 0xFFFFFFFF00000000u}, 0x100000001u, {0, 0xFFFFFFFEu}},
        // The number texts' largest: (2^113 + 5^27) / (2 * 5^27).
        {{0x2000000000000, 7450580596923828125u}, 14901161193847656250u, {0, 0x279D346DE4782u}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(TypeParam::Quotient(TypeParam{c.x.high, c.x.low}, c.d), c.want))
            << std::hex << c.x.high << ':' << c.x.low << " / " << c.d;
    }
}

#if defined(__SIZEOF_INT128__)
using Builtin = ramus::number_detail::UInt128Builtin::Raw;

Builtin Raw(UInt128Halves v)
{
    return (static_cast<Builtin>(v.High()) << 64) | v.Low();
}

// Operands of every width, so that small high halves and divisors of few
// bits come up as often as full ones.
std::uint64_t AnyWidth(std::mt19937_64& rng)
{
    const unsigned bits = 1 + static_cast<unsigned>(rng() % 64);
    return rng() >> (64 - bits);
}

TEST(UInt128HalvesTest, AgreesWithTheCompilersArithmetic)
{
    std::mt19937_64 rng(128);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = AnyWidth(rng), b = AnyWidth(rng), c = AnyWidth(rng);
        const std::uint64_t d = AnyWidth(rng) | 1;
        const int n = static_cast<int>(rng() % 128);
        const UInt128Halves x{b, c}, y{c, a};
        ASSERT_EQ(Raw(UInt128Halves::Product(a, b)), static_cast<Builtin>(a) * b) << a << " * " << b;
        ASSERT_EQ(Raw(UInt128Halves::Quotient(x, d)), Raw(x) / d) << b << ':' << c << " / " << d;
        ASSERT_EQ(Raw(x + y), Raw(x) + Raw(y));
        ASSERT_EQ(Raw(x << n), Raw(x) << n) << n;
        ASSERT_EQ(Raw(x >> n), Raw(x) >> n) << n;
        ASSERT_EQ(x < y, Raw(x) < Raw(y));
    }
}
#endif

}  // namespace
