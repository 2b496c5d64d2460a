// The shared utilities: number texts, indexed text, character classes,
// geometry, colours, file tests and the Escape-key seam.
#include "util/MyFunc.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

namespace {

std::string Narrow(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// --- SToI -----------------------------------------------------------------------

struct IntCase {
    // A view, not a copy: the cases are built from string literals, which outlive the parameter
    // tables that gtest keeps until the tests run.
    std::u16string_view text;
    std::int32_t value;
};

// gtest finds this overload through the namespace of IntCase, so it has to stay beside the type.
// Without it a failing parameter would be shown as raw bytes.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << '"' << Narrow(c.text) << "\" -> " << c.value;
}

// Adds nothing to the base, but gives TEST_P and INSTANTIATE_TEST_SUITE_P a common suite name and
// fixes the parameter type.
class SToITest : public testing::TestWithParam<IntCase> {};

TEST_P(SToITest, ReadsWholeText)
{
    // A rejected text and a real zero both give 0, so a row expecting 0 cannot tell the two apart.
    EXPECT_EQ(SToI(GetParam().text), GetParam().value) << Narrow(GetParam().text);
}

// Hexadecimal digits are taken as a 32-bit pattern and the sign is applied afterwards: $FFFFFFFF
// is -1, so -$FFFFFFFF is 1, and -$80000000 negates the minimum, which wraps to itself. Leading
// zeros do not count against the range, hence $00000000FFFFFFFF is accepted while $100000000 gives
// 0. In decimal there is no such wrap: 4294967297 cut to 32 bits would be 1, but 0 is expected.
// Blanks are skipped in front of the number, not behind it, and a tab is not one of them.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SToITest,
    testing::Values(IntCase{u"", 0}, IntCase{u"12", 12}, IntCase{u"-7", -7}, IntCase{u"+12", 12}, IntCase{u"  12", 12},
                    IntCase{u"  -7", -7}, IntCase{u"007", 7}, IntCase{u"0", 0}, IntCase{u"-0", 0},
                    // the whole text must match
                    IntCase{u"12 ", 0}, IntCase{u"1 2", 0}, IntCase{u"- 7", 0}, IntCase{u"+-1", 0}, IntCase{u"--1", 0},
                    IntCase{u"+", 0}, IntCase{u"-", 0}, IntCase{u"   ", 0}, IntCase{u"1.5", 0}, IntCase{u"12a", 0},
                    IntCase{u"\t12", 0}, IntCase{u"\u300012", 0}, IntCase{u"\uFF11\uFF12", 0}, IntCase{u"1e3", 0},
                    // the int32 range
                    IntCase{u"2147483647", 2147483647}, IntCase{u"2147483648", 0},
                    IntCase{u"-2147483648", std::numeric_limits<std::int32_t>::min()}, IntCase{u"-2147483649", 0},
                    // ten times a bound, and past 32 bits, where a wrap would land in range
                    IntCase{u"-21474836480", 0}, IntCase{u"21474836470", 0}, IntCase{u"-21474836481", 0},
                    IntCase{u"4294967297", 0}, IntCase{u"-4294967295", 0}, IntCase{u"-4294967296", 0},
                    IntCase{u"99999999999999999999999999", 0}, IntCase{u"000000000000000000002147483647", 2147483647},
                    // hexadecimal
                    IntCase{u"$1F", 31}, IntCase{u"0x1F", 31}, IntCase{u"0X1f", 31}, IntCase{u"x1F", 31},
                    IntCase{u"X1f", 31}, IntCase{u"-$10", -16}, IntCase{u"+$10", 16}, IntCase{u" $a", 10},
                    IntCase{u"$FFFFFFFF", -1}, IntCase{u"-$FFFFFFFF", 1}, IntCase{u"$7FFFFFFF", 2147483647},
                    IntCase{u"$80000000", std::numeric_limits<std::int32_t>::min()},
                    IntCase{u"-$80000000", std::numeric_limits<std::int32_t>::min()}, IntCase{u"$00000000FFFFFFFF", -1},
                    IntCase{u"$100000000", 0}, IntCase{u"$", 0}, IntCase{u"0x", 0}, IntCase{u"-$", 0},
                    IntCase{u"$G", 0}, IntCase{u"1F", 0}, IntCase{u"$$1", 0}, IntCase{u"0$1", 0}, IntCase{u"00x1", 0},
                    IntCase{u"$1F ", 0}));

// --- IToS -------------------------------------------------------------------------

TEST(IToSTest, DecimalDigitsWithoutGrouping)
{
    // The last row matters most: the minimum has no positive counterpart in 32 bits, so making the
    // digits from a plain negation of n would overflow.
    const struct {
        std::int32_t n;
        std::u16string_view text;
    } cases[] = {{0, u"0"},
                 {7, u"7"},
                 {-7, u"-7"},
                 {1234567, u"1234567"},
                 {2147483647, u"2147483647"},
                 {std::numeric_limits<std::int32_t>::min(), u"-2147483648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(IToS(c.n), c.text);
        // Starts with a letter to show that AppendIToS adds to the text and does not replace it.
        std::u16string out = u"L";
        ramus::AppendIToS(out, c.n);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        EXPECT_EQ(out, u"L" + std::u16string(c.text));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        // For the minimum this needs SToI to weigh the sign with the range: 2147483648 without the
        // minus is out of range and would give 0.
        EXPECT_EQ(SToI(IToS(c.n)), c.n);
    }
}

// --- SToF -------------------------------------------------------------------------

struct FloatCase {
    std::u16string_view text;
    double value;
};

// The value goes out with the stream's default six digits, so neighbouring doubles look the same
// here. The text in front of it identifies the case.
void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << '"' << Narrow(c.text) << "\" -> " << c.value;
}

class SToFTest : public testing::TestWithParam<FloatCase> {};

TEST_P(SToFTest, ReadsWholeText)
{
    // Kept in a variable because the value and its sign are checked separately.
    const double v = SToF(GetParam().text);
    EXPECT_EQ(v, GetParam().value) << Narrow(GetParam().text);
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign. This line makes "-0" and
    // "-1e-400" give a negative zero, and rejected texts a positive one.
    EXPECT_EQ(std::signbit(v), std::signbit(GetParam().value)) << Narrow(GetParam().text);
}

// Shared by the SToF and FToS tables. Being constexpr, it has its value before those tables are
// built during static initialization.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Digits are needed on at least one side of the point, and after an e: "5." and ".5" are numbers,
// "." and "1e" are not. "-.5e1" is -0.5 times 10, so -5. At the lower edge the smallest double is
// about 4.94e-324. 2e-324 is less than half of that and rounds to zero, whereas the text
// 4.9406564584124654e-324 gives the smallest double itself. The words INF and NAN, which FToS
// writes, are not read back: they give 0.
INSTANTIATE_TEST_SUITE_P(
    Grammar, SToFTest,
    testing::Values(
        FloatCase{u"", 0.0}, FloatCase{u"1.5", 1.5}, FloatCase{u".5", 0.5}, FloatCase{u"5.", 5.0},
        FloatCase{u"-2.5", -2.5}, FloatCase{u"+2.5", 2.5}, FloatCase{u"  45", 45.0}, FloatCase{u"1e3", 1000.0},
        FloatCase{u"1E+3", 1000.0}, FloatCase{u"1e-3", 0.001}, FloatCase{u"-.5e1", -5.0}, FloatCase{u"5.e1", 50.0},
        FloatCase{u"007.50", 7.5}, FloatCase{u"0.1", 0.1}, FloatCase{u"-0", -0.0}, FloatCase{u"0e5", 0.0},
        FloatCase{u"1.5E-5", 1.5e-5}, FloatCase{u"123456789012345678901234567890", 1.2345678901234568e29},
        // the whole text must match
        FloatCase{u"1e", 0.0}, FloatCase{u"1e+", 0.0}, FloatCase{u"1,5", 0.0}, FloatCase{u"3 ", 0.0},
        FloatCase{u"1.2.3", 0.0}, FloatCase{u".", 0.0}, FloatCase{u"-.", 0.0}, FloatCase{u"+", 0.0},
        FloatCase{u"   ", 0.0}, FloatCase{u"e5", 0.0}, FloatCase{u".e5", 0.0}, FloatCase{u"- 1", 0.0},
        FloatCase{u"+-1", 0.0}, FloatCase{u"1e5.5", 0.0}, FloatCase{u"1e--5", 0.0}, FloatCase{u"1 e5", 0.0},
        FloatCase{u"1e 5", 0.0}, FloatCase{u"abc", 0.0}, FloatCase{u"\t1", 0.0}, FloatCase{u"1d5", 0.0},
        FloatCase{u"0x10", 0.0}, FloatCase{u"inf", 0.0}, FloatCase{u"NAN", 0.0}, FloatCase{u"INF", 0.0},
        FloatCase{u"\uFF11", 0.0},
        // the edges of double
        FloatCase{u"1.7976931348623157e308", std::numeric_limits<double>::max()},
        FloatCase{u"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        FloatCase{u"2.2250738585072014E-308", std::numeric_limits<double>::min()},
        // beyond the range of double: infinity above, zero below
        FloatCase{u"1.8e308", kInf}, FloatCase{u"-1e309", -kInf}, FloatCase{u"1e400", kInf}, FloatCase{u"2e-324", 0.0},
        FloatCase{u"-1e-400", -0.0}, FloatCase{u"1e99999999999999999999999999999999", kInf},
        FloatCase{u"1e-99999999999999999999999999999999", 0.0}, FloatCase{u"0e99999999999999999999999999999999", 0.0}));

// Guards against treating the digits and the exponent separately, and against a counter that
// overflows on a long exponent.
TEST(SToFTest, HugeTextsAreReadExactly)
{
    // 1 followed by 100000 zeros, scaled back: exactly 1.
    std::u16string big = u"1" + std::u16string(100000, u'0') + u"e-100000";
    // The digits alone would overflow to infinity and 1e-100000 alone would vanish to zero. The
    // right answer appears when both are combined before the result is rounded to a double.
    EXPECT_EQ(SToF(big), 1.0);
    // 0.(100000 zeros)25 scaled up.
    std::u16string tiny = u"0." + std::u16string(100000, u'0') + u"25e100001";
    // The digits stand for 25e-100002, and 25e-100002 times 1e100001 is 25e-1, that is 2.5.
    EXPECT_EQ(SToF(tiny), 2.5);
    // A 100000-digit integer part overflows.
    EXPECT_EQ(SToF(std::u16string(100000, u'9')), kInf);
    // An exponent of thousands of digits.
    EXPECT_EQ(SToF(u"1e" + std::u16string(5000, u'9')), kInf);
    // The mirror case: a huge negative exponent has to end at zero. If the exponent wrapped while
    // being read, its sign could flip and give infinity.
    EXPECT_EQ(SToF(u"1e-" + std::u16string(5000, u'9')), 0.0);
    // Leading zeros in the exponent carry no weight: 5000 zeros and a 2 still mean e2. Capping the
    // exponent by its number of digits would turn this into infinity.
    EXPECT_EQ(SToF(u"1e" + std::u16string(5000, u'0') + u"2"), 100.0);
}

// A reader that keeps a fixed number of digits must still remember whether a non-zero digit was
// dropped.
TEST(SToFTest, DigitsFarBeyondTheMidpointDecideTheRounding)
{
    // 1 + 2^-53 is the exact midpoint between 1 and the next double: a tie
    // that goes to even (1). Any non-zero digit after it, however far, rounds up.
    const std::u16string mid = u"1.00000000000000011102230246251565404236316680908203125";
    // The next double after 1 is 1 + 2^-52, twice as far from 1 as the midpoint in mid.
    const double up = std::nextafter(1.0, 2.0);
    EXPECT_EQ(SToF(mid), 1.0);
    EXPECT_EQ(SToF(mid + std::u16string(2000, u'0')), 1.0);
    EXPECT_EQ(SToF(mid + std::u16string(2000, u'0') + u"1"), up);
    // The appended "1e0" is one more digit 1 followed by the exponent e0. It shows that the
    // deciding digit is still noticed when an exponent comes after it, and that the negative side
    // rounds away from zero in the same way.
    EXPECT_EQ(SToF(u"-" + mid + std::u16string(900, u'0') + u"1e0"), -up);
    // Just below the midpoint, with its digits pushed far to the right.
    std::u16string below = u"1.00000000000000011102230246251565404236316680908203124" + std::u16string(2000, u'9');
    // The final 5 of the midpoint is a 4 followed by nines, so the value comes close to the tie
    // without reaching it and goes down to 1.
    EXPECT_EQ(SToF(below), 1.0);
}

// --- FToS -------------------------------------------------------------------------

struct FormatCase {
    // The exact double matters here, not the decimal literal it was written with: several rows
    // depend on its last bit.
    double x;
    std::u16string_view text;
};

// Hexadecimal output shows each bit of the value, which six decimal digits would hide for rows
// such as 999999999999999.5 and 999999999999999.9. The stream is set back to its default format
// before the text follows.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << std::hexfloat << c.x << std::defaultfloat << " -> " << Narrow(c.text);
}

class FToSTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FToSTest, Formats)
{
    // Both ways out, the returned text and the one appended below, are held to the same expected
    // text.
    EXPECT_EQ(FToS(GetParam().x), GetParam().text);
    std::u16string out = u"abc";
    ramus::AppendFToS(out, GetParam().x);
    EXPECT_EQ(out, u"abc" + std::u16string(GetParam().text));
}

// At most 15 significant digits are written and trailing zeros are dropped: 0.1 + 0.2 is
// 0.30000000000000004 as a double and becomes "0.3". From 0.0001 up to below 1e15 the number is
// written out, outside that with an E, without a plus sign or padding: 1e-5 is "1E-5" and 1e15 is
// "1E15". Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Examples, FToSTest,
                         testing::Values(FormatCase{45, u"45"}, FormatCase{0.5, u"0.5"}, FormatCase{1189, u"1189"},
                                         FormatCase{-2.5, u"-2.5"}, FormatCase{1.0 / 3, u"0.333333333333333"},
                                         FormatCase{2.0 / 3, u"0.666666666666667"}, FormatCase{0.1 + 0.2, u"0.3"},
                                         FormatCase{0.0001, u"0.0001"}, FormatCase{1e-5, u"1E-5"},
                                         FormatCase{1e15 - 1, u"999999999999999"}, FormatCase{1e15, u"1E15"},
                                         FormatCase{1.5e20, u"1.5E20"},
                                         FormatCase{std::numeric_limits<double>::quiet_NaN(), u"NAN"},
                                         FormatCase{kInf, u"INF"}, FormatCase{-kInf, u"-INF"}, FormatCase{0.0, u"0"},
                                         FormatCase{-0.0, u"0"}));

// The notation follows the rounded number, not the raw one. 999999999999999.9 is below 1e15, but
// at 15 digits it rounds up to 1e15 and so appears as "1E15". Likewise 9.9999999999999995e-4
// rounds to 0.001, whereas 0.000099999 keeps its five digits, stays below 0.0001 and takes the E.
INSTANTIATE_TEST_SUITE_P(
    Notation, FToSTest,
    testing::Values(FormatCase{0.001, u"0.001"}, FormatCase{0.00012345, u"0.00012345"},
                    FormatCase{0.000099999, u"9.9999E-5"}, FormatCase{-1.2345e-5, u"-1.2345E-5"},
                    FormatCase{1e14, u"100000000000000"}, FormatCase{123456789012345.6, u"123456789012346"},
                    FormatCase{100, u"100"}, FormatCase{1e20, u"1E20"}, FormatCase{1e100, u"1E100"},
                    FormatCase{-1e-100, u"-1E-100"}, FormatCase{123456789012345678.0, u"1.23456789012346E17"},
                    FormatCase{0.1, u"0.1"}, FormatCase{1.1, u"1.1"}, FormatCase{-123.456, u"-123.456"},
                    FormatCase{0.30000000000000004, u"0.3"}, FormatCase{9.9999999999999995e-4, u"0.001"},
                    FormatCase{999999999999999.9, u"1E15"}, FormatCase{2000000000000010.0, u"2.00000000000001E15"},
                    FormatCase{std::numeric_limits<double>::max(), u"1.79769313486231E308"},
                    FormatCase{std::numeric_limits<double>::min(), u"2.2250738585072E-308"},
                    FormatCase{std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"}));

// Exact ties at the 16th digit go up, where rounding to even would go down.
INSTANTIATE_TEST_SUITE_P(TiesRoundUp, FToSTest,
                         testing::Values(FormatCase{1000000000000005.0, u"1.00000000000001E15"},
                                         FormatCase{1000000000000025.0, u"1.00000000000003E15"},
                                         FormatCase{-1000000000000005.0, u"-1.00000000000001E15"},
                                         FormatCase{100000000000000.5, u"100000000000001"},
                                         FormatCase{10000000000000.25, u"10000000000000.3"},
                                         FormatCase{999999999999999.5, u"1E15"},
                                         FormatCase{32769.0 / 65536, u"0.500015258789063"},
                                         FormatCase{13.0 / 1048576, u"1.23977661132813E-5"},
                                         FormatCase{9007199254740985.0, u"9.00719925474099E15"}));

// Rounding half up would pass the largest double in its last half-unit, and
// the text would read back as infinity: those values are cut toward zero.
// Just below that half-unit (1.797693134862315e308 is the double below the
// midpoint), and elsewhere, rounding is as usual.
INSTANTIATE_TEST_SUITE_P(LargestFinite, FToSTest,
                         testing::Values(FormatCase{std::nextafter(1.797693134862315e308, kInf),
                                                    u"1.79769313486231E308"},
                                         FormatCase{-std::numeric_limits<double>::max(), u"-1.79769313486231E308"},
                                         FormatCase{1.797693134862315e308, u"1.79769313486231E308"},
                                         FormatCase{1.797693134862305e308, u"1.7976931348623E308"},
                                         FormatCase{1.79769313486232e307, u"1.79769313486232E307"}));

// Walks through neighbouring doubles, since the dangerous values lie within the last rounded step
// before the maximum, where a few chosen examples could miss one.
TEST(FToSTest, LargeValuesReadBackFinite)
{
    double x = std::numeric_limits<double>::max();
    // A step here is about 2e292 and one unit of the 15th digit is 1e294, so some 50 doubles share
    // each text. 20000 steps pass through about 400 such texts.
    for (int step = 0; step < 20000; ++step, x = std::nextafter(x, 0.0)) {
        for (const double v : {x, -x}) {
            const std::u16string text = FToS(v);
            // ASSERT ends the test at the first bad value. EXPECT could report up to 40000 of
            // them.
            ASSERT_TRUE(std::isfinite(SToF(text))) << Narrow(text);
        }
    }
}

// Holds because 15 significant decimal digits survive the way through a double. Each text has at
// most that many and is already in the form FToS writes: no spare zeros, no plus sign, and a size
// that needs no E.
TEST(FToSTest, FixedTextsReadBackUnchanged)
{
    // The rows at the limits are "0.0001" and "999999999999999", the smallest and largest sizes
    // written without an E, and "0.000123456789012345", whose leading zeros are not counted among
    // its 15 digits.
    for (std::u16string_view t :
         {u"45", u"0.8", u"123.456", u"-2.5", u"0.0001", u"999999999999999", u"0.333333333333333", u"-0.001",
          u"100000000000000", u"1189", u"12345678.9012345", u"0.000123456789012345"}) {
        EXPECT_EQ(FToS(SToF(t)), t) << Narrow(t);
    }
}

// --- plane geometry ---------------------------------------------------------------

TEST(VecAngleTest, Directions)
{
    // Deliberately not 2 * pi: it is about 6.5e-15 less. Negative atan2 results are raised by this
    // shortened turn, which is why {-1, -0.0} gives 3.1415926535897869 and not pi.
    constexpr double kTurn = 6.28318530717958;
    // Two tolerances meet in these rows. A very short vector has no direction and gives 0, as {0,
    // 9e-15} does. Separately, an angle close to zero on either side becomes 0, as for {1,
    // -1e-11}; without that it would come out just under a full turn. The second test is on the
    // angle and not on dy: {0, 1e-13} has a smaller dy and still gives pi / 2.
    const struct {
        double dx, dy, angle;
    } cases[] = {
        {1, 0, 0},
        {0, 1, std::numbers::pi / 2},
        {-1, 0, std::numbers::pi},
        {1, 1, std::numbers::pi / 4},
        {1e-15, 1e-15, 0},
        {0, 1e-13, std::numbers::pi / 2},  // small, but above the threshold
        {0, 9e-15, 0},
        {-9e-15, 9e-15, 0},
        {1, -1e-11, 0},
        {1, 1e-11, 0},
        {0, 0, 0},
        {0, -1, kTurn - std::numbers::pi / 2},
        // atan2(-0, -1) is -pi: the result stays just below pi.
        {-1, -0.0, 3.1415926535897869},
        // The addition runs in extended precision: in double it would give
        // 4.0137291556632206.
        {-42, -50, 4.0137291556632197},
        // The atan2 runs in extended precision too: from a double atan2 the
        // sums would round to 3.6696671020161467 and 3.4782674729765142.
        {-60, -35, 3.6696671020161462},
        {-60, -21, 3.4782674729765137},
    };
    for (const auto& c : cases) {
        // Compared exactly, not with EXPECT_NEAR, since the last rows differ from a plain double
        // calculation in the final bits alone.
        EXPECT_EQ(VecAngle(c.dx, c.dy), c.angle) << c.dx << ", " << c.dy;
    }
}

// Covers the circle in steps of a tenth of a degree: i = 900 is pi / 2 and i = 3599 is just short
// of the full turn.
TEST(VecAngleTest, AlwaysFromZeroToBelowFullTurn)
{
    for (int i = 0; i < 3600; ++i) {
        const double t = i * std::numbers::pi / 1800;
        const double a = VecAngle(std::cos(t), std::sin(t));
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * std::numbers::pi);
        // The margin takes in the rounding of cos and sin and the 6.5e-15 by which angles in the
        // lower half fall short.
        EXPECT_NEAR(a, t, 1e-12);
    }
}

// Exact comparison works because the sides are whole numbers with a whole distance, such as 3, 4
// and 5.
TEST(PtDistTest, Distance)
{
    EXPECT_EQ(PtDist(0, 0, 3, 4), 5.0);
    EXPECT_EQ(PtDist(3, 4, 0, 0), 5.0);
    EXPECT_EQ(PtDist(-1, -1, -1, -1), 0.0);
    EXPECT_EQ(PtDist(1, 2, 1, -3), 5.0);
}

// One operand is 0 in the rows at the limit, so the difference is exactly 1e-10. Between 1 and 1 +
// 1e-10 the rounding of the sum would decide the result.
TEST(SameValTest, ToleranceInclusive)
{
    EXPECT_TRUE(SameVal(5, 5));
    EXPECT_TRUE(SameVal(0, 1e-10));
    EXPECT_TRUE(SameVal(-1e-10, 0));
    EXPECT_FALSE(SameVal(0, 1.0000001e-10));
    EXPECT_FALSE(SameVal(1, 1.001));
}

// --- text by index, classes -------------------------------------------------------

TEST(IndexedTextTest, StrLenAndStrChar)
{
    EXPECT_EQ(StrLen(u""), 0);
    EXPECT_EQ(StrLen(u"a\U0001D4B3b"), 4);  // the pair counts twice
    EXPECT_EQ(StrChar(u"abc", 0), u"a");
    EXPECT_EQ(StrChar(u"abc", 2), u"c");
    EXPECT_EQ(StrChar(u"abc", 3), u"");  // exactly the length: nothing past the end
    EXPECT_EQ(StrChar(u"", 0), u"");
    // An index counts UTF-16 units, so it can fall inside a pair. U+1D4B3 is stored as 0xD835
    // 0xDCB3, and index 1 returns the second half alone.
    EXPECT_EQ(StrChar(u"\U0001D4B3", 1), std::u16string(1, u'\xDCB3'));
}

// The text sought comes first and the text searched second. An empty text is never found and gives
// -1, unlike std::u16string::find, which would return 0.
TEST(IndexedTextTest, StrPos)
{
    const struct {
        std::u16string_view sub, s;
        std::int32_t pos;
    } cases[] = {{u"", u"abc", -1}, {u"a", u"", -1},       {u"", u"", -1},     {u"bc", u"abc", 1}, {u"a", u"abc", 0},
                 {u"c", u"abc", 2}, {u"abcd", u"abc", -1}, {u"B", u"abc", -1}, {u"b", u"abcb", 1}, {u"abc", u"abc", 0}};
    for (const auto& c : cases) EXPECT_EQ(StrPos(c.sub, c.s), c.pos) << Narrow(c.sub) << " in " << Narrow(c.s);
}

TEST(IndexedTextTest, StrFromAndStrMid)
{
    // A negative start means the beginning, and a start at or past the end gives an empty text,
    // where std::u16string::substr would throw for 5.
    const struct {
        std::int32_t i;
        std::u16string_view from;
    } from[] = {{0, u"abc"}, {1, u"bc"}, {3, u""}, {5, u""}, {-2, u"abc"}};
    for (const auto& c : from) EXPECT_EQ(StrFrom(u"abc", c.i), c.from) << c.i;

    // The start is moved to 0 before the count is applied, so a negative start does not use up any
    // of it: {-5, 2} gives "ab", not an empty text. A count past the end is cut, and a negative
    // one gives nothing.
    const struct {
        std::int32_t i, n;
        std::u16string_view mid;
    } mid[] = {{0, 2, u"ab"}, {1, 5, u"bc"},
               {-1, 1, u"a"}, {-5, 2, u"ab"},
               {1, -1, u""},  {3, 1, u""},
               {7, 2, u""},   {0, 0, u""},
               {1, 1, u"b"},  {0, std::numeric_limits<std::int32_t>::max(), u"abc"}};
    for (const auto& c : mid) EXPECT_EQ(StrMid(u"abc", c.i, c.n), c.mid) << c.i << ", " << c.n;
}

TEST(IndexedTextTest, StripBlanks)
{
    EXPECT_EQ(StripBlanks(u""), u"");
    // Blanks inside the text go as well, not just those at its ends. The ideographic space U+3000
    // counts as one.
    EXPECT_EQ(StripBlanks(u"\ta b\u3000c\r\n"), u"abc");
    // The NUL is added as a single character because a text built from a literal pointer would
    // stop there and the 'y' would never be tested.
    EXPECT_EQ(StripBlanks(std::u16string(u"\x01x\x1F") + u'\0' + u"y"), u"xy");
    // Other wide and special spaces stay.
    EXPECT_EQ(StripBlanks(u"\u00A0\x7F\u2003"), u"\u00A0\x7F\u2003");
    EXPECT_EQ(StripBlanks(u"\u3000\u3000"), u"");
}

TEST(IndexedTextTest, IsHalfWidth)
{
    // Longer texts behave as if the whole text were ordered between two one-character bounds, " "
    // to "~" and U+FF61 to U+FF9F. " x" sorts after " " and before "~", so it passes. "~x" sorts
    // after "~" and fails although its first character alone passes. Callers that want a plain
    // answer should pass one character.
    const struct {
        std::u16string_view s;
        bool half;
    } cases[] = {{u"A", true},        {u" ", true},       {u"~", true},      {u"\x7F", false},  {u"\x1F", false},
                 {u"\uFF21", false},  {u"\u6F22", false}, {u"\uFF71", true}, {u"\uFF61", true}, {u"\uFF9F", true},
                 {u"\uFF60", false},  {u"\uFFA0", false}, {u"", false},      {u" x", true},     {u"~x", false},
                 {u"\uFF9Fa", false}, {u"\uFF61a", true}, {u"\u00E9", false}};
    for (const auto& c : cases) EXPECT_EQ(IsHalfWidth(c.s), c.half) << Narrow(c.s);
}

TEST(IndexedTextTest, SurrogateKind)
{
    const std::u16string pair = u"\U0001D4B3";
    // The first unit decides: a whole pair reports 1, like a leading half that stands alone.
    EXPECT_EQ(SurrogateKind(pair), 1);
    EXPECT_EQ(SurrogateKind(pair.substr(1)), 2);
    EXPECT_EQ(SurrogateKind(u"a"), 0);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD800')), 1);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDBFF')), 1);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDC00')), 2);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDFFF')), 2);
    EXPECT_EQ(SurrogateKind(u"\uD7FF"), 0);
    EXPECT_EQ(SurrogateKind(u"\uE000"), 0);
}

// --- colours ------------------------------------------------------------------------

TEST(MakeRGBTest, PacksWithoutMasking)
{
    // The sum is r + g * 256 + b * 65536 cut to 32 bits, so a part outside 0 to 255 runs into the
    // others: red 256 equals green 1. Blue 32768 gives 2^31, which wraps to the minimum, and blue
    // 65536 gives 2^32, which wraps to 0. In the last row the maximum plus 256 lands 255 above the
    // minimum.
    const struct {
        std::int32_t r, g, b, rgb;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 2, 3, 1 + 2 * 256 + 3 * 65536},
        {255, 255, 255, 0xFFFFFF},
        {256, 0, 0, 256},
        {0, 0, 256, 0x1000000},
        {-1, 0, 0, -1},
        {0, -1, 0, -256},
        {0, 0, 32768, std::numeric_limits<std::int32_t>::min()},  // wraps
        {0, 0, 65536, 0},
        {std::numeric_limits<std::int32_t>::max(), 1, 0, std::numeric_limits<std::int32_t>::min() + 255},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeRGB(c.r, c.g, c.b), c.rgb) << c.r << ", " << c.g << ", " << c.b;
}

// --- files --------------------------------------------------------------------------

namespace fs = std::filesystem;

// gtest makes a new fixture object for each test, so each has its own TempDir member.
class FilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test works with a folder
        // that was not made.
        ASSERT_TRUE(dir_.Made());
        dirName_ = dir_.Name();
    }

    // Names below append UTF-16 parts to the test folder's name.
    std::u16string Name(std::u16string_view leaf) const { return dirName_ + u"/" + std::u16string(leaf); }
    // The content is irrelevant to these tests; the file just has to exist.
    void Touch(const fs::path& p) const { test_support::WriteFile(p, "x"); }

    test_support::TempDir dir_;
    std::u16string dirName_;
};

TEST_F(FilesTest, FileThereFindsFilesOnly)
{
    // Files are created from byte paths and looked up by UTF-16 names, so the conversion of names
    // is under test as well.
    Touch(dir_.Path("file.txt"));
    fs::create_directory(dir_.Path("folder"));
    Touch(dir_.Path("\xE6\x97\xA5\xE6\x9C\xAC.txt"));  // 日本
    Touch(dir_.Path("\xF0\x9D\x92\xB3.txt"));          // U+1D4B3, a pair in UTF-16
    Touch(dir_.Path("lone\xEF\xBF\xBD.txt"));          // U+FFFD
#ifndef _WIN32
    fs::create_symlink(dir_.Path("file.txt"), dir_.Path("to_file"));
    fs::create_directory_symlink(dir_.Path("folder"), dir_.Path("to_folder"));
    // Points to nothing: the link itself exists, but the lookup follows it and must report no
    // file.
    fs::create_symlink(dir_.Path("missing"), dir_.Path("broken"));
#endif

    const struct {
        std::u16string name;
        bool there;
    } cases[] = {
        {Name(u"file.txt"), true},
        {Name(u"folder"), false},
        {Name(u"missing"), false},
        {Name(u"\u65E5\u672C.txt"), true},
        {Name(u"\U0001D4B3.txt"), true},
        {u"", false},
        {dirName_, false},
#ifndef _WIN32
        {Name(u"to_file"), true},
        {Name(u"to_folder"), false},
        {Name(u"broken"), false},
        {Name(u"FILE.TXT"), false},       // names are case-sensitive here
        {Name(u"lone\xD800.txt"), true},  // a lone surrogate names U+FFFD
        {Name(u"lone\xDC00.txt"), true},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(FileThere(c.name), c.there) << Narrow(c.name);
}

TEST_F(FilesTest, NameWithNulNeverReachesTheShorterName)
{
    Touch(dir_.Path("a"));
    // Cut at the NUL, this name would be that of the existing file "a", and the erase would delete
    // the wrong file.
    const std::u16string name = Name(u"a") + u'\0' + u"b";
    EXPECT_FALSE(FileThere(name));
    EXPECT_FALSE(FileErase(name));
    // Checks the disk as well as the result, since an erase could return false after the damage is
    // done.
    EXPECT_TRUE(fs::exists(dir_.Path("a")));
}

#ifndef _WIN32
// Linux names are bytes: one that is not UTF-8 (a Shift_JIS folder from an
// old archive) still names its file after a round trip through UTF-16.
TEST_F(FilesTest, NamesThatAreNotUtf8RoundTrip)
{
    // Both 0x5C bytes are ASCII backslashes. They have to stay ordinary characters of the name and
    // must not be taken as separators.
    const fs::path folder = dir_.Root() / std::string("\x83\x5C\x95\x5C");  // ソ表 in Shift_JIS
    fs::create_directory(folder);
    Touch(folder / "a.txt");
    const std::u16string name = ramus::PathName(folder / "a.txt");
    // A byte that is not part of valid UTF-8 becomes 0xDC00 plus its value: 0x83 gives 0xDC83 and
    // 0x95 gives 0xDC95, while 0x5C stays a backslash. The folder part is cut off because its name
    // differs from run to run.
    EXPECT_EQ(name.substr(dirName_.size()), u"/\xDC83\\\xDC95\\/a.txt");
    fs::path back;
    // Asserted because the path filled in here is used in the next check.
    ASSERT_TRUE(ramus::NamePath(name, back));
    EXPECT_EQ(back, folder / "a.txt");
    EXPECT_TRUE(FileThere(name));
    EXPECT_TRUE(FileErase(name));
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
}
#endif

TEST_F(FilesTest, FileEraseDeletesFilesOnly)
{
    Touch(dir_.Path("file.txt"));
    fs::create_directory(dir_.Path("folder"));
    Touch(dir_.Path("\xE6\x97\xA5.txt"));

    EXPECT_TRUE(FileErase(Name(u"file.txt")));
    EXPECT_FALSE(fs::exists(dir_.Path("file.txt")));
    EXPECT_FALSE(FileErase(Name(u"file.txt")));  // already gone

    // The folder is empty, so std::filesystem::remove would delete it. FileErase has to refuse.
    EXPECT_FALSE(FileErase(Name(u"folder")));
    EXPECT_TRUE(fs::is_directory(dir_.Path("folder")));

#ifndef _WIN32
    Touch(dir_.Path("target.txt"));
    fs::create_symlink(dir_.Path("target.txt"), dir_.Path("link"));
    EXPECT_TRUE(FileErase(Name(u"link")));  // the link, not its target
    // symlink_status looks at the link itself. A plain exists would follow it and could not tell a
    // deleted link from one whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.Path("link"))));
    EXPECT_TRUE(fs::exists(dir_.Path("target.txt")));
#endif

    EXPECT_TRUE(FileErase(Name(u"\u65E5.txt")));
    EXPECT_FALSE(FileErase(u""));
    // A missing parent folder is an ordinary false, not an exception.
    EXPECT_FALSE(FileErase(Name(u"no/such/folder/file")));
}

// --- Escape key -----------------------------------------------------------------------

bool KeyDown()
{
    // A plain function, because the probe is passed and compared as a function pointer.
    return true;
}
bool KeyUp()
{
    return false;
}

TEST(EscPressedTest, ProbeSubstitutesTheKeyboard)
{
    // Each call returns the probe it replaces. Expecting nullptr here also shows that no earlier
    // test in this process left one behind.
    EXPECT_EQ(ramus::SetEscKeyProbe(&KeyDown), nullptr);
    EXPECT_TRUE(EscPressed());
    EXPECT_EQ(ramus::SetEscKeyProbe(&KeyUp), &KeyDown);
    EXPECT_FALSE(EscPressed());
    // Needed for more than the check: the probe outlives the test, and KeyUp left in place would
    // answer for the keyboard in later ones.
    EXPECT_EQ(ramus::SetEscKeyProbe(nullptr), &KeyUp);
    // Back on the platform's state: nobody holds Escape during the tests,
    // and without a display it reads as up.
    EXPECT_FALSE(EscPressed());
    // Asked again to show that reading the state does not change the next answer.
    EXPECT_FALSE(EscPressed());
}

}  // namespace
