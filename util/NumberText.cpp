// Numbers <-> text: the formats every number of the temp file and of the
// settings file is read and written in.
//
// Writing: 15 significant digits, rounded half up on the exact binary value,
// general notation, the full stop as the decimal separator (a regional comma
// would make the dialog reject its own values and SToF lose the settings).
// Reading: a strict grammar over the whole text; anything else reads as 0.
#include "util/MyFunc.h"

#include "internal/UInt128.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

namespace {

using ramus::number_detail::UInt128;

// --- writing --------------------------------------------------------------------

constexpr std::size_t kNumberTextMax = 32;  // "-d.ddddddddddddddE-308" and the fixed forms fit

constexpr std::uint64_t kPow10_14 = 100000000000000ULL;
// The largest double, 1.7976931348623157e308, cut to 15 digits: the largest
// 15-digit text that reads back finite.
constexpr std::uint64_t kLargestDigits = 179769313486231ULL;
constexpr int kLargestExp10 = 308;
constexpr std::uint64_t kPow10_15 = 1000000000000000ULL;

// Every path below delivers |x| rounded half up to 15 significant digits as
// an integer D with 10^14 <= D < 10^15 and the exponent exp10 of its first
// digit: |x| ~ D * 10^(exp10 - 14).

// The value of `count` decimal digits.
std::uint64_t DigitsValue(const char* digits, int count)
{
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v = v * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    return v;
}

// Parses "d[.ddd]e<sign><digits>" as written by std::to_chars in scientific
// format: the significant digits go to `digits`, the result is the exponent.
int ParseScientific(const char* s, const char* end, char* digits, int& count)
{
    count = 0;
    const char* p = s;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    const bool negative = p[1] == '-';
    int exp10 = 0;
    for (p += 2; p < end; ++p) exp10 = exp10 * 10 + (*p - '0');
    return negative ? -exp10 : exp10;
}

// D + 1, moving into the next decade (1 followed by zeros) on a carry out of
// the first digit.
void IncrementRounded(std::uint64_t& d, int& exp10)
{
    if (++d == kPow10_15) {
        d = kPow10_14;
        ++exp10;
    }
}

// |x| rounded to 15 significant digits from the correctly rounded digits of
// std::to_chars. Its ties go to even, but no exact tie reaches this path: a
// double midway between two 15-digit decimals lies between 1e-7 and 1e37,
// where RoundScaled decides every value. Rarely taken, so kept out of line.
[[gnu::noinline]] std::uint64_t RoundExact(double a, int& exp10)
{
    char sci[kNumberTextMax];
    char digits[17];
    int count;
    const auto res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 14);
    exp10 = ParseScientific(sci, res.ptr, digits, count);
    return DigitsValue(digits, 15);
}

// The same result, faster, from the shortest round-trip digits S where they
// decide it; false where they do not. std::to_chars gives the fewest digits
// that read back as the double and, among those, the closest to it; every
// decimal between S and the double reads back as the double too.
//
// Rounding S and rounding the exact value differ only when a 15-digit
// midpoint M (16 digits, the last a 5) lies between them, ends included.
// - S with at most 15 digits: for a normal double S lies within half an ulp,
//   well inside half a step of the 15th digit, so S is the rounded value.
// - S with 17 digits: no decimal of 16 digits reads back as the double, so
//   no M lies between S and the double.
// - S with 16 digits: an M strictly between would be a closer 16-digit
//   candidate; so only S == M is open (the value may be a tie, or lie just
//   above or below).
// That case and the subnormals, which carry fewer digits, take the exact path.
bool RoundShortest(double a, std::uint64_t& d, int& exp10)
{
    if (a < std::numeric_limits<double>::min()) return false;
    char sci[kNumberTextMax];
    char all[17];
    int count;
    const auto res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific);
    exp10 = ParseScientific(sci, res.ptr, all, count);
    if (count <= 15) {
        d = DigitsValue(all, count);
        for (int i = count; i < 15; ++i) d *= 10;
        return true;
    }
    if (count == 16 && all[15] == '5') return false;
    d = DigitsValue(all, 15);
    if (all[15] >= '5') IncrementRounded(d, exp10);
    return true;
}

// The usual case, in exact integer arithmetic: for magnitudes from about
// 1e-13 to 1e22, |x| * 10^p with p = 14 - exp10 is computed as a 128-bit
// fraction and rounded half up directly, which is several times faster than
// producing decimal digits first. False outside that range (and for
// subnormals), where the digit-based paths above decide.
constexpr std::array<std::uint64_t, 28> kPow5Wide = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// m * 2^e * 10^p rounded half up, when it fits the 128-bit arithmetic.
bool ScaleHalfUp(std::uint64_t m, int e, int p, UInt128& out)
{
    if (p >= 0) {
        if (p >= static_cast<int>(kPow5Wide.size())) return false;
        const UInt128 scaled = UInt128::Product(m, kPow5Wide[p]);  // < 2^116
        const int t = e + p;                                       // power of two left
        if (t >= 0) {
            if (t > 8) return false;
            out = scaled << t;
        } else {
            const int sh = -t;
            if (sh >= 120) return false;
            out = (scaled + (UInt128{1} << (sh - 1))) >> sh;
        }
        return true;
    }
    const int j = -p;
    if (j >= static_cast<int>(kPow5Wide.size())) return false;
    const std::uint64_t five = kPow5Wide[j];  // 2 * five still fits 64 bits
    const int t = e - j;                      // value = m * 2^t / 5^j
    if (t >= 0) {
        if (t > 60) return false;
        const UInt128 num = UInt128{m} << t;
        out = UInt128::Quotient((num << 1) + five, 2 * five);
    } else {
        // (2m + 5^j * 2^s) / (2 * 5^j * 2^s) with s = -t: the power of two
        // divided out first by a shift (floor of a floor is the floor of the
        // whole), so that the divisor stays within 64 bits.
        const int s = -t;
        if (s > 60) return false;
        const UInt128 num = (UInt128{m} << 1) + (UInt128{five} << s);
        out = UInt128::Quotient(num >> (s + 1), five);
    }
    return true;
}

bool RoundScaled(double a, std::uint64_t& d, int& exp10)
{
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // a = m * 2^e
    // floor(log10(a)) is this estimate or one more: floor(b * log10(2)) for
    // the binary exponent b.
    int estimate = ((biased - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt, ++estimate) {
        UInt128 n;
        if (!ScaleHalfUp(m, e, 14 - estimate, n)) return false;
        if (n > kPow10_15) continue;  // the estimate was one too low
        if (n == kPow10_15) {
            // Rounded up into the next decade (or exactly at it): 1 followed by zeros.
            d = kPow10_14;
            exp10 = estimate + 1;
        } else {
            d = n.Low();
            exp10 = estimate;
        }
        return true;
    }
    return false;
}

// Writes the exponent of the scientific form, 0 <= n <= 324.
char16_t* PutExponent(char16_t* o, int n)
{
    if (n >= 100) {
        *o++ = static_cast<char16_t>(u'0' + n / 100);
        n %= 100;
        *o++ = static_cast<char16_t>(u'0' + n / 10);
        *o++ = static_cast<char16_t>(u'0' + n % 10);
    } else if (n >= 10) {
        *o++ = static_cast<char16_t>(u'0' + n / 10);
        *o++ = static_cast<char16_t>(u'0' + n % 10);
    } else {
        *o++ = static_cast<char16_t>(u'0' + n);
    }
    return o;
}

// "00" to "99" as pairs of code units.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        t[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return t;
}();

void Put2(char16_t* o, std::uint32_t v)
{
    std::memcpy(o, &kDigitPairs[2 * v], 2 * sizeof(char16_t));
}

void Put4(char16_t* o, std::uint32_t v)
{
    const std::uint32_t hi = v / 100;
    Put2(o, hi);
    Put2(o + 2, v - hi * 100);
}

void Put8(char16_t* o, std::uint32_t v)
{
    const std::uint32_t hi = v / 10000;
    Put4(o, hi);
    Put4(o + 4, v - hi * 10000);
}

// The 15 digits of d (< 10^15, leading zeros included), in independent
// parts rather than one chain of divisions by ten.
void Put15(char16_t* o, std::uint64_t d)
{
    const auto hi = static_cast<std::uint32_t>(d / 100000000);  // 7 digits
    const auto lo = static_cast<std::uint32_t>(d - std::uint64_t{hi} * 100000000);
    const std::uint32_t first = hi / 1000000;
    const std::uint32_t rest = hi - first * 1000000;  // 6 digits
    const std::uint32_t mid = rest / 10000;
    o[0] = static_cast<char16_t>(u'0' + first);
    Put2(o + 1, mid);
    Put4(o + 3, rest - mid * 10000);
    Put8(o + 7, lo);
}

// Writes the text of `x` into `out` (at least kNumberTextMax units); returns
// its length. The digits are written in blocks of 16 units: the units past
// the text's end are scratch within `out` and carry no meaning.
std::size_t FormatNumber(double x, char16_t* out)
{
    char16_t* o = out;
    auto put = [&o](const char* s) {
        while (*s) *o++ = static_cast<char16_t>(*s++);
    };
    if (std::isnan(x)) {
        put("NAN");
        return static_cast<std::size_t>(o - out);
    }
    if (std::isinf(x)) {
        put(x > 0 ? "INF" : "-INF");
        return static_cast<std::size_t>(o - out);
    }
    if (x == 0) {
        *o++ = u'0';
        return 1;
    }
    const bool negative = std::signbit(x);
    const double a = std::fabs(x);

    std::uint64_t d;
    int exp10;
    if (!RoundScaled(a, d, exp10) && !RoundShortest(a, d, exp10)) d = RoundExact(a, exp10);
    // Rounded up past the largest double, the text would read back as
    // infinity: the values in that last half-unit are rounded toward zero.
    if (exp10 == kLargestExp10 && d > kLargestDigits) d = kLargestDigits;

    const int E = exp10 + 1;  // |x| = 0.d1d2...dk * 10^E
    const bool fixed = E >= -3 && E <= 15;
    const int point = fixed ? E : 1;  // digits before the point
    static constexpr char16_t kLead[5] = {u'0', u'.', u'0', u'0', u'0'};
    if (negative) *o++ = u'-';

    char16_t digits[32];  // the 15 digits, then zeros
    Put15(digits, d);
    for (int i = 15; i < 32; ++i) digits[i] = u'0';
    int k = 15;  // significant digits without the trailing zeros
    while (digits[k - 1] == u'0') --k;
    constexpr std::size_t kBlock = 16 * sizeof(char16_t);
    if (point <= 0) {
        std::memcpy(o, kLead, sizeof kLead);
        o += 2 - E;
        std::memcpy(o, digits, kBlock);
        o += k;
    } else {
        std::memcpy(o, digits, kBlock);
        o += point;
        if (k > point) {
            *o = u'.';
            std::memcpy(o + 1, digits + point, kBlock);
            o += 1 + (k - point);
        }
    }

    if (!fixed) {
        *o++ = u'E';
        int n = E - 1;
        if (n < 0) {
            *o++ = u'-';
            n = -n;
        }
        o = PutExponent(o, n);
    }
    return static_cast<std::size_t>(o - out);
}

std::size_t FormatInt(std::int32_t n, char16_t* out)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    std::size_t len = 0;
    for (const char* p = buf; p < r.ptr; ++p) out[len++] = static_cast<char16_t>(*p);
    return len;
}

// --- reading ----------------------------------------------------------------------

// The readers below take UTF-16 code units or bytes (CharT char16_t or
// char) and give the same result for the same characters: the grammar is
// ASCII, and a byte from 0x80 up, like a code unit from U+0080 up, is no
// character of it.
template <class CharT>
bool IsDigit(CharT c)
{
    return c >= '0' && c <= '9';
}

template <class CharT>
int HexValue(CharT c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Significant digits handed to the converter. The midpoint between two
// neighbouring doubles has at most 767 significant digits, so 800 digits and
// one sticky digit for anything non-zero beyond decide every rounding exactly.
constexpr std::size_t kKeptDigits = 800;
// Saturation bound of the written exponent: far beyond double range, far
// below overflow of the int64 sums it enters.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// The start shared by the integer and the real form: leading blanks (U+0020
// only), then an optional + or -. Returns the index after them.
template <class CharT>
std::size_t SkipBlanksAndSign(std::basic_string_view<CharT> s, bool& negative)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return i;
}

// The readers take a text as its start and length rather than as a view:
// both travel in registers on every platform, where a view is passed in
// memory on Windows x64 (and read back there at a cost on every call).
template <class CharT>
std::int32_t ReadInt(const CharT* data, std::size_t size)
{
    const std::basic_string_view<CharT> s(data, size);
    const std::size_t n = s.size();
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(s, negative);
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n) return 0;  // no digits

    if (hex) {
        std::uint32_t v = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexValue(s[i]);
            if (d < 0) return 0;
            if (v == 0 && d == 0) continue;  // leading zeros do not count
            if (++significant > 8) return 0;
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        // The 32 bits as an int32, negated modulo 2^32: -$80000000 stays INT32_MIN.
        return static_cast<std::int32_t>(negative ? 0u - v : v);
    }

    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // |INT32_MIN|
    std::int64_t v = 0;
    for (; i < n; ++i) {
        if (!IsDigit(s[i])) return 0;
        if (v <= kLimit) v = v * 10 + (s[i] - '0');  // saturates just past the range
    }
    if (negative) return v <= kLimit ? static_cast<std::int32_t>(-v) : 0;
    return v < kLimit ? static_cast<std::int32_t>(v) : 0;
}

}  // namespace

std::int32_t SToI(std::u16string_view s)
{
    return ReadInt(s.data(), s.size());
}

std::int32_t SToI(std::string_view s)
{
    return ReadInt(s.data(), s.size());
}

std::u16string IToS(std::int32_t n)
{
    char16_t buf[16];
    return std::u16string(buf, FormatInt(n, buf));
}

void ramus::AppendIToS(std::u16string& out, std::int32_t n)
{
    char16_t buf[16];
    out.append(buf, FormatInt(n, buf));
}

std::u16string FToS(double x)
{
    char16_t buf[kNumberTextMax];
    return std::u16string(buf, FormatNumber(x, buf));
}

void ramus::AppendFToS(std::u16string& out, double x)
{
    const std::size_t base = out.size();
    if (out.capacity() - base >= kNumberTextMax) {
        // Room reserved by the caller: the text is written in place.
        out.resize(base + kNumberTextMax);
        out.resize(base + FormatNumber(x, out.data() + base));
        return;
    }
    char16_t buf[kNumberTextMax];
    out.append(buf, FormatNumber(x, buf));
}

namespace {

// Nearly every number of a host file is a plain decimal of a few digits
// ("1234.567", "-0.5"), and a large file holds millions of them. For those
// the nearest double is one exact division: the digits (at most 15) and the
// power of ten (at most 10^15) are both exact doubles, and IEEE division
// rounds correctly. False for every other text, which the general path reads.
template <class CharT>
bool ReadPlainDecimal(std::basic_string_view<CharT> s, double& value)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (s.empty() || s.size() > 17) return false;
    const CharT* p = s.data();
    const CharT* const end = p + s.size();
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    auto appendDigits = [&digits, end](const CharT* q) {
        for (; q < end; ++q) {
            const unsigned d = static_cast<unsigned>(static_cast<std::make_unsigned_t<CharT>>(*q)) - '0';
            if (d > 9) break;
            digits = digits * 10 + d;
        }
        return q;
    };
    // [-]digits[.digits]: the integer part, then at most one point and the
    // decimals; anything left over is not a plain decimal.
    const CharT* const intStart = p;
    p = appendDigits(p);
    const auto intCount = p - intStart;
    std::ptrdiff_t decimals = 0;
    if (p < end && *p == '.') {
        const CharT* const fracStart = ++p;
        p = appendDigits(p);
        decimals = p - fracStart;
    }
    const auto count = intCount + decimals;
    if (p != end || count == 0 || count > 15) return false;
    double v = static_cast<double>(digits);
    if (decimals > 0) v /= kPow10[decimals];
    value = negative ? -v : v;
    return true;
}

// Values beyond the range of double read as +-infinity, values below the
// smallest subnormal as +-0. The text is validated and copied in one pass
// into a bounded buffer of significant digits and a decimal exponent, so
// neither a huge exponent nor a huge mantissa costs memory or time beyond
// one scan.
template <class CharT>
double ReadReal(const CharT* data, std::size_t size)
{
    const std::basic_string_view<CharT> s(data, size);
    if (double plain; ReadPlainDecimal(s, plain)) return plain;
    const std::size_t n = s.size();
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(s, negative);

    char buf[kKeptDigits + 1 + 24];
    std::size_t kept = 0;
    bool anyDigit = false;
    bool sticky = false;  // a non-zero digit was dropped
    bool afterPoint = false;
    std::int64_t scale = 0;  // value = kept digits * 10^scale (before the exponent)
    for (; i < n; ++i) {
        const CharT c = s[i];
        if (c == '.') {
            if (afterPoint) return 0.0;
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) break;
        anyDigit = true;
        if (kept == 0 && c == '0') {  // leading zero
            if (afterPoint) --scale;
            continue;
        }
        if (kept < kKeptDigits) {
            buf[kept++] = static_cast<char>(c);
            if (afterPoint) --scale;
        } else {
            if (c != '0') sticky = true;
            if (!afterPoint) ++scale;
        }
    }
    if (!anyDigit) return 0.0;

    std::int64_t exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        if (i == n) return 0.0;
        for (; i < n; ++i) {
            if (!IsDigit(s[i])) return 0.0;
            if (exponent < kExponentCap) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return 0.0;

    const double zero = negative ? -0.0 : 0.0;
    if (kept == 0) return zero;
    if (sticky) {
        buf[kept++] = '1';
        --scale;
    }
    const std::int64_t total = scale + exponent;
    // The value lies in [10^(total+kept-1), 10^(total+kept)).
    const std::int64_t magnitude = total + static_cast<std::int64_t>(kept);
    if (magnitude > 400) return negative ? -HUGE_VAL : HUGE_VAL;
    if (magnitude < -400) return zero;

    char* end = buf + kept;
    *end++ = 'e';
    end = std::to_chars(end, buf + sizeof buf, total).ptr;
    double v = 0.0;
    const auto r = std::from_chars(buf, end, v, std::chars_format::scientific);
    if (r.ec == std::errc::result_out_of_range) v = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -v : v;
}

}  // namespace

double SToF(std::u16string_view s)
{
    return ReadReal(s.data(), s.size());
}

double SToF(std::string_view s)
{
    return ReadReal(s.data(), s.size());
}
