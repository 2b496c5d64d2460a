// Seeded random stores for the property tests of the re-emission and the
// round trip. The same seed and options always build the same store, so two
// objects can be filled identically and compared.
#pragma once

#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace random_store {

struct Options {
    int entities = 200;
    // Curve numbers are drawn from 1..largestCurve (0: no line is a curve
    // line); some lines also get 0 or a negative number.
    int largestCurve = 20;
    // Also values that the host's syntax does not carry back unchanged:
    // layer groups outside 0..15, odd colour numbers and widths, stored
    // degenerate geometry, blocks. For comparing two writers, not for the
    // round trip.
    bool wild = false;
};

class Gen {
public:
    explicit Gen(std::uint64_t seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    template <class T, std::size_t N>
    const T& Pick(const T (&a)[N])
    {
        return a[static_cast<std::size_t>(Int(0, static_cast<int>(N) - 1))];
    }
    // A coordinate with all its digits.
    double Coord() { return Real(-1000.0, 1000.0); }
    // A size or angle with few digits.
    double Nice(double lo, double hi)
    {
        return static_cast<double>(Int(static_cast<int>(lo * 4), static_cast<int>(hi * 4))) / 4.0;
    }

private:
    std::mt19937_64 rng_;
};

inline const std::u16string kFonts[] = {u"<ＭＳ ゴシック>", u"Arial", u"ＭＳ 明朝", u"Font with  blanks"};
inline const std::u16string kTexts[] = {u"abc",    u" a ",        u"寸法 12", u"x\"y=z", u"𠀋 wide",
                                        u"a b  c", u"\u3000full", u"100.5",   u"#",      u"pl"};

inline std::int32_t LineColour(Gen& g, bool wild)
{
    static const std::int32_t kHost[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 105, 116};
    static const std::int32_t kWild[] = {-3, 0, 17, 1000};
    return wild && g.Chance(15) ? g.Pick(kWild) : g.Pick(kHost);
}

inline std::int32_t Group(Gen& g, bool wild)
{
    static const std::int32_t kWild[] = {-1, 16, 26, 255};
    return wild && g.Chance(10) ? g.Pick(kWild) : g.Int(0, 15);
}

inline std::int32_t Width(Gen& g, bool wild)
{
    static const std::int32_t kWild[] = {-1, -5, 30001};
    if (wild && g.Chance(10)) return g.Pick(kWild);
    return g.Chance(5) ? 30000 : g.Int(0, 5);
}

inline TJwwEntAttr RandomAttr(Gen& g, bool wild)
{
    TJwwEntAttr a;
    a.IPNo = g.Int(0, 3);
    a.LGrp = Group(g, wild);
    a.Lay = Group(g, wild);
    a.Col = LineColour(g, wild);
    a.Ltp = g.Int(1, 9);
    a.Wid = Width(g, wild);
    a.Attr = g.Int(0, 31);  // stored raw: 8 with 16 comes back as 16
    return a;
}

// Changes some of the working attributes through the store's setters.
inline void RandomSetters(TJGdata& j, Gen& g, bool wild)
{
    if (g.Chance(20)) j.A_LGrp(Group(g, wild));
    if (g.Chance(20)) j.A_Lay(Group(g, wild));
    if (g.Chance(25)) j.A_Col(LineColour(g, wild), g.Chance(10) ? 1 : 0);
    if (g.Chance(15)) j.A_Ltp(g.Int(1, 9), 0);
    if (g.Chance(15)) j.A_Wid(Width(g, wild));
    if (g.Chance(15)) j.A_PCol(g.Int(1, 9), 0);
    if (g.Chance(15)) j.A_SCol(g.Int(0, 16777215));
    if (g.Chance(15)) j.A_Mjs(g.Int(wild ? -1 : 0, 10), g.Nice(0.25, 8), g.Nice(0.25, 8), g.Nice(0, 2), g.Int(1, 9), 0);
    if (g.Chance(10)) j.A_Mbs(g.Int(0, 8));
    if (g.Chance(10)) j.A_Font(g.Pick(kFonts));
    if (g.Chance(20)) j.A_Attr(g.Int(0, 31));
}

// The values drawn for every entity, whatever its kind.
struct Drawn {
    bool withAt;  // added with an attribute record
    TJwwEntAttr at;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    double r, h, ka, sa, da;
};

template <std::int32_t K>
using Kind = JwwKind::Constant<K>;

// One adder per kind, none generic: a kind added to the store fails to
// compile in RandomEntity until it has one here.
inline void Add(Kind<JwwKind::Line>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Line(d.at, d.x1, d.y1, d.x2, d.y2) : j.A_Line(d.x1, d.y1, d.x2, d.y2);
}
inline void Add(Kind<JwwKind::Circ>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Circle(d.at, d.x1, d.y1, d.r) : j.A_Circle(d.x1, d.y1, d.r);
}
inline void Add(Kind<JwwKind::Arc>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Arc(d.at, d.x1, d.y1, d.r, d.sa, d.da, d.h, d.ka) : j.A_Arc(d.x1, d.y1, d.r, d.sa, d.da, d.h, d.ka);
}
inline void Add(Kind<JwwKind::Text>, TJGdata& j, Gen& g, const Drawn& d)
{
    const std::int32_t no = g.Int(0, 9);
    const std::u16string& t = g.Pick(kTexts);
    const double vx = g.Nice(-2, 2), vy = g.Chance(50) ? g.Nice(-2, 2) : 1.0;
    d.withAt ? j.A_Text(d.at, no, d.x1, d.y1, vx, vy, t) : j.A_Text(no, d.x1, d.y1, vx, vy, t);
}
inline void Add(Kind<JwwKind::Pnt>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Ten(d.at, d.x1, d.y1) : j.A_Ten(d.x1, d.y1);
}
inline void Add(Kind<JwwKind::Mark>, TJGdata& j, Gen& g, const Drawn& d)
{
    const double bai = g.Nice(-2, 4);
    const std::int32_t cod = g.Int(-9, 13);
    d.withAt ? j.A_Mark(d.at, d.x1, d.y1, bai, d.ka, cod) : j.A_Mark(d.x1, d.y1, bai, d.ka, cod);
}
inline void Add(Kind<JwwKind::Dim>, TJGdata& j, Gen& g, const Drawn& d)
{
    const std::u16string t = g.Chance(50) ? std::u16string() : g.Pick(kTexts);
    d.withAt ? j.A_Dim(d.at, d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, 1, 0, t)
             : j.A_Dim(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, 1, 0, t);
}
// A block insert, which only the reader stores.
inline void Add(Kind<JwwKind::Blk>, TJGdata& j, Gen&, const Drawn& d)
{
    TJwwEntBlk& e = TJGdataInternals::NewEntity<JwwKind::Blk>(j);
    e.px = d.x1;
    e.nam = u"door";
}
inline void Add(Kind<JwwKind::Sld2>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Solid2(d.at, d.x1, d.y1, d.x2, d.y2) : j.A_Solid2(d.x1, d.y1, d.x2, d.y2);
}
inline void Add(Kind<JwwKind::Sld3>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_Solid3(d.at, d.x1, d.y1, d.x2, d.y2, d.x3, d.y3) : j.A_Solid3(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3);
}
inline void Add(Kind<JwwKind::Sld4>, TJGdata& j, Gen& g, const Drawn& d)
{
    // Now and then a quadrilateral that collapses to a triangle.
    const double x4 = g.Chance(15) ? d.x3 : d.x4, y4 = g.Chance(15) ? d.y3 : d.y4;
    d.withAt ? j.A_Solid4(d.at, d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, x4, y4)
             : j.A_Solid4(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, x4, y4);
}
inline void Add(Kind<JwwKind::SldC>, TJGdata& j, Gen& g, const Drawn& d)
{
    static const std::int32_t kCodes[] = {0, 5, 100, -1};
    const std::int32_t cod = g.Pick(kCodes);
    d.withAt ? j.A_SolidC(d.at, d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, cod)
             : j.A_SolidC(d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, cod);
}
inline void Add(Kind<JwwKind::SldE>, TJGdata& j, Gen& g, const Drawn& d)
{
    const std::int32_t cod = g.Chance(50) ? 0 : 100;
    d.withAt ? j.A_SolidD(d.at, d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, cod)
             : j.A_SolidD(d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, cod);
}
inline void Add(Kind<JwwKind::SldO>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_SolidO(d.at, d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, d.r / 2)
             : j.A_SolidO(d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, d.r / 2);
}
inline void Add(Kind<JwwKind::SldG>, TJGdata& j, Gen&, const Drawn& d)
{
    d.withAt ? j.A_SolidG(d.at, d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, d.r / 2)
             : j.A_SolidG(d.x1, d.y1, d.r, d.h, d.ka, d.sa, d.da, d.r / 2);
}

// The kinds to draw from: every kind in kind order, blocks last, so that a
// store that is not wild draws from all but the last.
inline constexpr std::array<std::int32_t, JwwKind::Count> kDrawnKinds = [] {
    std::array<std::int32_t, JwwKind::Count> kinds{};
    std::size_t n = 0;
    for (std::int32_t k = 1; k <= JwwKind::Count; ++k)
        if (k != JwwKind::Blk) kinds[n++] = k;
    kinds[n] = JwwKind::Blk;
    return kinds;
}();

// Adds one entity of a random kind (plain or with an attribute record).
inline void RandomEntity(TJGdata& j, Gen& g, bool wild)
{
    Drawn d;
    d.withAt = g.Chance(40);
    d.at = RandomAttr(g, wild);
    d.x1 = g.Coord(), d.y1 = g.Coord(), d.x2 = g.Coord(), d.y2 = g.Coord();
    d.x3 = g.Coord(), d.y3 = g.Coord(), d.x4 = g.Coord(), d.y4 = g.Coord();
    d.r = g.Nice(0.25, 50), d.h = g.Chance(80) ? g.Nice(0.25, 2) : -g.Nice(0.25, 2);
    d.ka = g.Nice(0, 6), d.sa = g.Nice(0, 6), d.da = g.Nice(0, 6);
    const int last = static_cast<int>(kDrawnKinds.size()) - (wild ? 1 : 2);
    const std::int32_t kind = kDrawnKinds[static_cast<std::size_t>(g.Int(0, last))];
    jww::VisitKind(kind, [&](auto k) { Add(k, j, g, d); });
}

// The host data that the writers read, then the entities, then the curve
// numbers of the lines.
inline void Fill(TJGdata& j, std::uint64_t seed, const Options& o)
{
    Gen g(seed);
    j.WidF = g.Chance(70);
    j.Zusun = g.Chance(20);
    j.CurLGrp = g.Int(0, 15);
    j.CurLay = g.Int(0, 15);
    j.CurWid = g.Int(0, 5);
    j.CurFont = g.Pick(kFonts);
    j.CurMjs = o.wild && g.Chance(20) ? 0 : g.Int(1, 10);
    for (std::size_t k = 1; k <= 10; ++k) {
        j.Mojisyu[k] = TJwwMojisyu{g.Nice(0.5, 10), g.Nice(0.5, 10), g.Nice(0, 2), g.Int(1, 9)};
    }
    for (int n = 0; n < o.entities; ++n) {
        RandomSetters(j, g, o.wild);
        RandomEntity(j, g, o.wild);
    }
    for (std::int32_t k = 0; k < j.EntLineN; ++k) {
        std::int32_t& c = j.EntLine[static_cast<std::size_t>(k)].CrvNo;
        if (o.largestCurve <= 0 || g.Chance(30)) {
            c = 0;
        } else if (g.Chance(10)) {
            c = -g.Int(1, 5);
        } else {
            c = g.Int(1, o.largestCurve);
        }
    }
    if (o.wild) {
        // Stored entities that their writer drops: a circle of radius 0.
        for (std::int32_t k = 0; k < j.EntCircN; ++k)
            if (g.Chance(10)) j.EntCirc[static_cast<std::size_t>(k)].cr = 0;
    }
}

}  // namespace random_store
