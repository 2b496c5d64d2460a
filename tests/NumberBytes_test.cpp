// SToI and SToF over bytes against their UTF-16 forms: the same result, to
// the last bit, for the same characters. Bytes from 0x80 up stand for any
// non-ASCII character; their UTF-16 forms here are the Latin-1 unit and a
// full-width form (full-width digits, signs and points are no number either).
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Goes through unsigned char because char may be signed: the byte 0x80 would otherwise be widened
// to 0xFF80 instead of 0x0080.
std::u16string Latin1(std::string_view bytes)
{
    std::u16string out;
    for (const char b : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
    return out;
}

// Bytes from 0x80 up as full-width forms of ASCII: 0xB0 + d as the
// full-width digit d, every other one as U+FF00 + (byte - 0x80).
std::u16string FullWidth(std::string_view bytes)
{
    std::u16string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(static_cast<char16_t>(b));
        } else if (b >= 0xB0 && b <= 0xB9) {
            // Digits need their own branch: 0xB1 becomes U+FF11, the full-width 1, whereas the
            // general rule below would make it U+FF31, a letter.
            out.push_back(static_cast<char16_t>(u'０' + (b - 0xB0)));
        } else {
            // This also yields the full-width signs and point: 0x8B becomes U+FF0B, the plus, and
            // 0x8E becomes U+FF0E, the point.
            out.push_back(static_cast<char16_t>(0xFF00 + (b - 0x80)));
        }
    }
    return out;
}

// Checks agreement between the overloads, not correctness: an error shared by both would pass. The
// expected values themselves are fixed in the tables of SToITest and SToFTest.
void ExpectSameAsUtf16(const std::string& bytes)
{
    for (const std::u16string& wide : {Latin1(bytes), FullWidth(bytes)}) {
        // The explicit view types choose the overload. ASSERT leaves this helper alone, so the
        // calling loop goes on with its next text.
        ASSERT_EQ(SToI(std::string_view(bytes)), SToI(std::u16string_view(wide))) << bytes;
        // Compares bits because == would let -0.0 pass for 0.0, which matters for texts such as
        // "-0".
        ASSERT_EQ(std::bit_cast<std::uint64_t>(SToF(std::string_view(bytes))),
                  std::bit_cast<std::uint64_t>(SToF(std::u16string_view(wide))))
            << bytes;
    }
}

TEST(NumberBytesTest, EdgeTextsReadAsTheirUtf16Forms)
{
    // The rows sit at points where a reader may change its method: the limits of 32 bits, 15 to 17
    // digits, and the largest and smallest doubles. The long ones at the end would overrun a
    // buffer of fixed size: 900 nines overflow to infinity, 900 zeros after the point underflow to
    // zero, and 1000 blanks come before a single 7.
    const std::vector<std::string> texts = {"",
                                            " ",
                                            "+",
                                            "-",
                                            "0",
                                            "-0",
                                            "12",
                                            "  12",
                                            "12 ",
                                            "$1F",
                                            "0x1F",
                                            "0X1f",
                                            "x1F",
                                            "-$10",
                                            "$",
                                            "0x",
                                            "$FFFFFFFF",
                                            "$100000000",
                                            "$000000001",
                                            "2147483647",
                                            "2147483648",
                                            "-2147483648",
                                            "-2147483649",
                                            "99999999999",
                                            "1.5",
                                            ".5",
                                            "5.",
                                            ".",
                                            "1e3",
                                            "1E+3",
                                            "1e-3",
                                            "1e",
                                            "1e+",
                                            "1,5",
                                            "3 ",
                                            "--1",
                                            "+-1",
                                            "1..2",
                                            "1e3.5",
                                            "1.7976931348623157e308",
                                            "1.8e308",
                                            "-1e309",
                                            "2e-324",
                                            "4.9406564841246544e-324",
                                            "0.1",
                                            "1234.567",
                                            "-890.125",
                                            "123456789012345",
                                            "1234567890123456",
                                            "12345678901234567",
                                            "0000000000000000001.5",
                                            "1e99999999999999999999999",
                                            "\x80",
                                            "1\x80",
                                            "\xb1",
                                            "\xb1\xb2",
                                            "-\xb1",
                                            "1.\xb5",
                                            "1e\xb3",
                                            "\xef\xbc\x91",
                                            "\x82\x4f",
                                            "12\xe3\x80\x80",
                                            std::string(900, '9'),
                                            "0." + std::string(900, '0') + "1",
                                            std::string(1000, ' ') + "7"};
    for (const std::string& t : texts) ExpectSameAsUtf16(t);
}

TEST(NumberBytesTest, RandomTextsReadAsTheirUtf16Forms)
{
    // Mostly the characters of numbers, so that many texts are numbers and
    // many are near misses; now and then a byte from 0x80 up.
    static const std::string kAlphabet = "0123456789012345678901234567890123456789..ee+--  $xX0aAfF9,";
    // A fixed seed, so a failing text comes up again on the next run with the same standard
    // library. The distributions may give other values in another one.
    std::mt19937_64 rng(16);
    // Both ends are included, so empty texts occur, and pick has to stop at size() - 1 to stay
    // inside the alphabet.
    std::uniform_int_distribution<std::size_t> length(0, 24), pick(0, kAlphabet.size() - 1);
    // The bytes are drawn as int because the standard does not define this distribution for char
    // types. chance has 41 equally likely values, so about one character in 41 is a high byte, and
    // a text of 24 characters has one or more in roughly 45 of 100 cases.
    std::uniform_int_distribution<int> high(0x80, 0xFF), chance(0, 40);
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        const std::size_t n = length(rng);
        for (std::size_t k = 0; k < n; ++k) {
            t.push_back(chance(rng) == 0 ? static_cast<char>(high(rng)) : kAlphabet[pick(rng)]);
        }
        ExpectSameAsUtf16(t);
    }
}

// Feeds the texts FToS really writes to both readers, so the forms with a long fraction and an E
// are covered in bulk.
TEST(NumberBytesTest, EveryDoubleTextReadsAsItsUtf16Form)
{
    std::mt19937_64 rng(17);
    for (int i = 0; i < 50000; ++i) {
        // Any 64 bits form a double, so this spreads over all exponents and not over a range of
        // values. Most texts therefore have an E. About one in 2048 is an infinity or NaN, whose
        // words both readers must treat alike.
        const double x = std::bit_cast<double>(rng());
        const std::u16string text = FToS(x);
        // FToS writes ASCII characters, so narrowing each unit to a char loses nothing.
        ExpectSameAsUtf16(std::string(text.begin(), text.end()));
    }
}

}  // namespace
