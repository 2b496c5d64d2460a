// Prints one digest over the bits of the numbers the libraries and the tree
// compute: the portable sine and cosine, the double-double atan2, VecAngle,
// FToS and SToF, the dimension length text and the command text of a few
// trees, so that builds for different platforms can be compared: the same
// digest means the same bits. With --expect HEX it also exits 1 when the
// digest differs.
#include "app/TreeLine.h"
#include "jww/DimText.h"
#include "jww/JwwGaibu.h"
#include "util/MyFunc.h"
#include "util/PortableMath.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A fixed generator (splitmix64), so every platform sees the same inputs.
struct Inputs {
    std::uint64_t state = 0x5EED5EED5EED5EEDu;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [-span, span): an exact integer scaled by a power of two.
    double Within(double span)
    {
        const auto k = static_cast<std::int64_t>(Next() >> 11) - (std::int64_t{1} << 52);
        return static_cast<double>(k) * 0x1p-52 * span;
    }
    // Any finite double, the large and the tiny ones alike.
    double AnyFinite()
    {
        for (;;) {
            const std::uint64_t bits = Next();
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            if (v - v == 0) return v;
        }
    }
    // A coordinate as drawings have them: up to 1e6 with few or many digits.
    double Coordinate()
    {
        const double v = Within(1e6);
        switch (Next() % 3) {
            case 0:
                return static_cast<double>(static_cast<std::int64_t>(v)) / 1000.0;  // whole micrometres
            case 1:
                return v * 1e-6;
            default:
                return v;
        }
    }
};

// FNV-1a over 64 bits, fed in an order of bytes that does not depend on the
// platform's.
struct Digest {
    std::uint64_t h = 0xCBF29CE484222325u;
    void Byte(unsigned b) { h = (h ^ (b & 0xFFu)) * 0x100000001B3u; }
    void Add(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned>(bits >> (8 * i)));
    }
    void Add(std::u16string_view text)
    {
        for (const char16_t c : text) {
            Byte(c);
            Byte(static_cast<unsigned>(c) >> 8);
        }
        Byte(0);  // the end of the text
        Byte(0);
    }
};

// Decimal texts as a user or a file writes them, some with more digits than a
// double holds.
std::u16string DecimalText(Inputs& in)
{
    std::u16string s;
    if (in.Next() % 2) s += u'-';
    const int digits = 1 + static_cast<int>(in.Next() % 22);
    const int point = static_cast<int>(in.Next() % static_cast<std::uint64_t>(digits + 1));
    for (int i = 0; i < digits; ++i) {
        if (i == point && i > 0) s += u'.';
        s += static_cast<char16_t>(u'0' + in.Next() % 10);
    }
    if (in.Next() % 4 == 0) {
        s += u'E';
        const int e = static_cast<int>(in.Next() % 640) - 330;
        for (const char c : std::to_string(e)) s += static_cast<char16_t>(c);
    }
    return s;
}

// The trees: points, then levels, length rule, half angle, first length,
// ratio.
struct TreeCase {
    double x1, y1, x2, y2;
    TreeParams params;
};
const TreeCase kTrees[] = {
    {0, 0, 100, 0, {4, 0, 45.0, 100.0, 1.0}},
    {10, 20, 110, 70, {15, 0, 20.0, 100.0, 0.8}},
    {-3.7, 12.25, 1000, -2000, {10, 1, 30.0, 50.5, 0.75}},
    {1e-3, 1e-3, 1e5, 3.3e4, {9, 0, 179.9, 1.0, 1.3}},
    {5, 5, 5, -7, {8, 0, 90.0, 1.0, 0.5}},
    {-250.125, 40, 3, 9.75, {7, 0, 180.0, 1.0, 1.0}},
    {123456.789, -98765.4321, 123456.7891, -98765.4322, {12, 0, 0.001, 1.0, 0.999}},
};

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kCount = 250000;
    Inputs in;
    Digest d;
    for (int i = 0; i < kCount; ++i) {
        // Angles as the tree makes them: a direction plus turns.
        double s = 0, c = 0;
        ramus::PortableSinCos(in.Within(100.0), s, c);
        d.Add(s);
        d.Add(c);
    }
    for (int i = 0; i < kCount; ++i) {
        double s = 0, c = 0;
        ramus::PortableSinCos(in.AnyFinite(), s, c);
        d.Add(s);
        d.Add(c);
    }
    for (int i = 0; i < kCount; ++i) {
        const double y = in.Within(1000.0), x = in.Within(1000.0);
        const ramus::DoubleDouble a = ramus::PortableAtan2Extended(y, x);
        d.Add(a.hi);
        d.Add(a.lo);
    }
    for (int i = 0; i < kCount; ++i) {
        const double dy = in.Within(1000.0), dx = in.Within(1000.0);
        d.Add(VecAngle(dx, dy));
    }
    for (int i = 0; i < kCount / 5; ++i) {
        const double v = i % 2 ? in.Coordinate() : in.AnyFinite();
        const std::u16string text = FToS(v);
        d.Add(text);
        d.Add(SToF(text));
        d.Add(SToF(DecimalText(in)));
    }
    for (int i = 0; i < kCount / 5; ++i) {
        // One declaration each: the order of a call's arguments is unspecified.
        const double x1 = in.Coordinate(), y1 = in.Coordinate();
        const double x2 = in.Coordinate(), y2 = in.Coordinate();
        d.Add(jww::DimLengthText(x1, y1, x2, y2));
    }
    for (const TreeCase& t : kTrees) {
        TJGdata jg;
        jg.S_Init();
        jg.IPoints[1] = TJwwIndPoint{true, t.x1, t.y1, 1};
        jg.IPoints[2] = TJwwIndPoint{true, t.x2, t.y2, 1};
        DrawTreeLine(jg, t.params);
        for (std::int32_t k = 0; k < jg.t_MemN; ++k) d.Add(jg.t_Mem[static_cast<std::size_t>(k)]);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(d.h));
    std::printf("%s\n", text);
    if (argc == 3 && std::string(argv[1]) == "--expect") return std::string(argv[2]) == text ? 0 : 1;
    return 0;
}
