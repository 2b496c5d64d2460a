// Prints one digest over the bits of a million results of the portable sine,
// cosine, extended atan2 and VecAngle, so that builds for different platforms
// can be compared: the same digest means the same bits. With --expect HEX it
// also exits 1 when the digest differs.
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
};

struct Digest {
    std::uint64_t h = 0xCBF29CE484222325u;  // FNV-1a, 64 bits
    void Add(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3u;
    }
    void Add(double v) { Add(&v, sizeof v); }
    // The 80 significant bits of an extended value; padding bytes differ.
    void AddExtended(long double v)
    {
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &v, sizeof v);
        Add(bytes, sizeof v < 10 ? sizeof v : 10);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kCount = 250000;  // four groups: a million results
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
        d.AddExtended(ramus::PortableAtan2Extended(y, x));
    }
    for (int i = 0; i < kCount; ++i) {
        const double dy = in.Within(1000.0), dx = in.Within(1000.0);
        d.Add(VecAngle(dx, dy));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(d.h));
    std::printf("%s\n", text);
    if (argc == 3 && std::string(argv[1]) == "--expect") return std::string(argv[2]) == text ? 0 : 1;
    return 0;
}
