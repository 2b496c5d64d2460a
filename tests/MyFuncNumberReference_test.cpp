// FToS and SToF against independent references on many random values.
//
// The FToS reference prints the exact decimal expansion of the double (glibc
// prints every digit exactly; a double has at most 767 significant digits),
// rounds it half up to 15 digits by hand and lays the digits out as fixed or
// scientific text. The SToF reference is the C library's strtod.
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Ascii(std::u16string_view s)
{
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The exact digits of |x| (finite, non-zero) and the weight 10^exp10 of the first.
void ExactDigits(double x, std::string& digits, int& exp10)
{
    char buf[1200];
    std::snprintf(buf, sizeof buf, "%.800e", std::fabs(x));
    const char* e = std::strchr(buf, 'e');
    digits.assign(1, buf[0]);
    digits.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    exp10 = std::atoi(e + 1);
}

std::string ReferenceFToS(double x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    if (x == 0) return "0";
    std::string all;
    int exp10;
    ExactDigits(x, all, exp10);
    // Half up at the 16th digit, with carry.
    std::string d = all.substr(0, 15);
    if (all[15] >= '5') {
        int i = 14;
        while (i >= 0 && d[i] == '9') d[i--] = '0';
        if (i < 0) {
            d = "1" + d.substr(0, 14);
            ++exp10;
        } else {
            ++d[i];
        }
    }
    // Past the largest double (1.79769313486232E308 would read back as
    // infinity) the digits are cut instead.
    if (exp10 == 308 && d > "179769313486231") d = "179769313486231";
    while (d.back() == '0') d.pop_back();
    const int k = static_cast<int>(d.size());
    const int E = exp10 + 1;  // |x| = 0.d1...dk * 10^E

    std::string out = x < 0 ? "-" : "";
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            out += "0." + std::string(-E, '0') + d;
        } else if (k <= E) {
            out += d + std::string(E - k, '0');
        } else {
            out += d.substr(0, E) + "." + d.substr(E);
        }
    } else {
        out += d.substr(0, 1);
        if (k > 1) out += "." + d.substr(1);
        out += "E" + std::to_string(E - 1);
    }
    return out;
}

// Exactly 16 significant digits, the last a 5: a tie at the 16th digit.
bool IsExactTie(double x)
{
    std::string all;
    int exp10;
    ExactDigits(x, all, exp10);
    return all[15] == '5' && all.find_first_not_of('0', 16) == std::string::npos;
}

void ExpectMatchesReference(double x)
{
    const std::string want = ReferenceFToS(x);
    ASSERT_EQ(Ascii(FToS(x)), want) << std::hexfloat << x;
    std::u16string appended = u"<";
    ramus::AppendFToS(appended, x);
    ASSERT_EQ(Ascii(appended), "<" + want) << std::hexfloat << x;
}

// Exact ties: x = t * 2^-q with t odd, so the expansion ends at 10^-q; with
// D16 = t * 5^q a 16-digit integer (ending in 5 for q >= 1), x has exactly
// 16 significant digits. For q = 0 the integer itself must end in 5; q = -1
// gives ties of the form D16 * 10.
std::vector<double> ExactTies(std::mt19937_64& rng, int perScale)
{
    std::vector<double> ties;
    const double lo = 1e15, hi = 1e16;
    for (int q = -1; q <= 22; ++q) {
        const double pow5 = std::pow(5.0, q);  // exact up to 5^22
        const double tMin = std::ceil(lo / pow5), tMax = std::floor((hi - 1) / pow5);
        if (tMin > tMax || tMin > 9007199254740991.0) continue;
        std::uniform_int_distribution<std::uint64_t> pick(
            static_cast<std::uint64_t>(tMin), static_cast<std::uint64_t>(std::min(tMax, 9007199254740991.0)));
        for (int n = 0; n < perScale; ++n) {
            std::uint64_t t = pick(rng) | 1;
            if (static_cast<double>(t) > tMax) t -= 2;
            if (q <= 0) t = t / 10 * 10 + 5;                // the integer itself ends in 5
            if (q == -1 && t > 1801439850948198) continue;  // 10 * t must stay exact
            const double x = q >= 0 ? std::ldexp(static_cast<double>(t), -q) : static_cast<double>(t) * 10;
            ties.push_back(x);
        }
    }
    return ties;
}

TEST(FToSReferenceTest, RandomBitPatterns)
{
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 100000; ++i) {
        const double x = std::bit_cast<double>(rng());
        ExpectMatchesReference(x);
    }
}

TEST(FToSReferenceTest, RandomDecimalLookingValues)
{
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> length(1, 17), digit(0, 9), exponent(-25, 25), sign(0, 1);
    for (int i = 0; i < 100000; ++i) {
        std::string text = sign(rng) ? "-" : "";
        const int n = length(rng);
        for (int j = 0; j < n; ++j) text.push_back(static_cast<char>('0' + digit(rng)));
        if (n == 16 && i % 2 == 0) text.back() = '5';  // ties in decimal, rarely exact in binary
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        text += "e" + std::to_string(exponent(rng));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ExpectMatchesReference(std::strtod(text.c_str(), nullptr));
    }
}

TEST(FToSReferenceTest, ExactTiesRoundUp)
{
    std::mt19937_64 rng(99);
    int roundedToEvenWouldDiffer = 0;
    for (const double x : ExactTies(rng, 400)) {
        ASSERT_TRUE(IsExactTie(x)) << std::hexfloat << x;
        for (const double v : {x, -x}) ExpectMatchesReference(v);
        // Their neighbours are no ties and round by the digits beyond.
        ExpectMatchesReference(std::nextafter(x, 0.0));
        ExpectMatchesReference(std::nextafter(x, HUGE_VAL));
        char plain[64];
        *std::to_chars(plain, plain + sizeof plain - 1, x, std::chars_format::general, 15).ptr = 0;
        if (FToS(x) != FToS(std::strtod(plain, nullptr))) ++roundedToEvenWouldDiffer;
    }
    // About half of the ties sit on an even 15th digit.
    EXPECT_GT(roundedToEvenWouldDiffer, 1000);
}

// The doubles nearest to 15-digit midpoints and their neighbours: their
// shortest digits end close to 50, where the digits beyond decide.
TEST(FToSReferenceTest, NearMidpoints)
{
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<std::uint64_t> digits15(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-320, 300);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::to_string(digits15(rng)) + "5e" + std::to_string(exponent(rng));
        double x = std::strtod(text.c_str(), nullptr);
        for (int step = 0; step < 4; ++step) x = std::nextafter(x, 0.0);
        for (int step = 0; step < 9; ++step, x = std::nextafter(x, HUGE_VAL)) ExpectMatchesReference(x);
    }
}

TEST(FToSReferenceTest, PowersAndBoundaries)
{
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) ExpectMatchesReference(x);
    }
    for (int e = -325; e <= 308; ++e) {
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) ExpectMatchesReference(x);
    }
}

TEST(FToSReferenceTest, TopOfTheRange)
{
    double x = std::numeric_limits<double>::max();
    for (int step = 0; step < 5000; ++step, x = std::nextafter(x, 0.0)) {
        for (const double v : {x, -x}) ExpectMatchesReference(v);
    }
}

TEST(FToSReferenceTest, ReadsBackWithinHalfAUnitOfTheFifteenthDigit)
{
    std::mt19937_64 rng(3);
    for (int i = 0; i < 50000; ++i) {
        const double x = std::bit_cast<double>(rng());
        if (!std::isnormal(x)) continue;
        const std::u16string text = FToS(x);
        const double back = SToF(text);
        ASSERT_LE(std::fabs(back - x), 5.0000001e-15 * std::fabs(x)) << Ascii(text);
        // A 15-digit decimal survives the trip through the nearest double.
        ASSERT_EQ(FToS(back), text);
    }
}

TEST(SToFReferenceTest, AgreesWithStrtod)
{
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> length(0, 25), digit(0, 9), exponent(-340, 340), coin(0, 3);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        switch (coin(rng)) {
            case 0: {  // every digit of a random double
                const double x = std::bit_cast<double>(rng());
                if (!std::isfinite(x)) continue;
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", x);
                text = buf;
                break;
            }
            case 1:  // the system's own output
                text = Ascii(FToS(std::bit_cast<double>(rng())));
                if (text == "NAN" || text == "INF" || text == "-INF") continue;
                break;
            default: {  // digits around a point, with an exponent
                if (coin(rng) == 0) text += coin(rng) % 2 ? "-" : "+";
                const int a = length(rng), b = length(rng);
                for (int j = 0; j < a; ++j) text.push_back(static_cast<char>('0' + digit(rng)));
                if (b > 0 || coin(rng) == 0) text.push_back('.');
                for (int j = 0; j < b; ++j) text.push_back(static_cast<char>('0' + digit(rng)));
                if (a + b == 0) text.push_back('0');
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 false positive: an overlap in the inlined "literal" + std::string&&
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
                if (coin(rng) != 0) text += (coin(rng) % 2 ? "e" : "E") + std::to_string(exponent(rng));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
                break;
            }
        }
        const double want = std::strtod(text.c_str(), nullptr);
        const double got = SToF(Wide(text));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << text;
    }
}

}  // namespace

// Plain decimals, the numbers a host file is made of, take a quick path of
// their own, over UTF-16 and over bytes: it must give strtod's value to
// the last bit.
TEST(SToFReferenceTest, PlainDecimalsAgreeWithStrtod)
{
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.000",
                                      "0.1",
                                      "0.3",
                                      "1234.567",
                                      "-890.125",
                                      "123456789012345",
                                      "12345678901234.5",
                                      "1234567890123456",
                                      "9007199254740993",
                                      "0.000000000000001",
                                      "0.30000000000000004",
                                      "00000000000000001",
                                      ".5",
                                      "5.",
                                      "-.5",
                                      "4503599627370497.5",
                                      "2.2250738585072014"};
    std::mt19937 rng(7);
    for (int k = 0; k < 20000; ++k) {
        std::string t = rng() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 17);
        const int point = static_cast<int>(rng() % (digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point) t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const std::uint64_t want = std::bit_cast<std::uint64_t>(std::strtod(t.c_str(), nullptr));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SToF(Wide(t))), want) << t;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SToF(std::string_view(t))), want) << t;
    }
}
