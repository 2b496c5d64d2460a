// The round trip that the store exists for: entities in the store (added
// through the adders or read from a host file) are written back with
// S_EntAll or S_EntAllp after S_Init, and a fresh object that first reads the
// same text-kind settings reads them again. They come back with the same
// kinds, geometry and attributes, in the same order, except where the system
// itself makes a difference; each such difference is stated in Expected()
// below rather than hidden:
//   - numbers travel as text, so geometry is compared after one FToS/SToF
//     round trip;
//   - the indicated-point number is not written back: it reads back as 0;
//   - flags come back as the flag lines write them (bit 8 gives way to 16);
//   - a text's colour comes from its text kind, and a text carries no line
//     type or width;
//   - a point's colour is the point colour, and it carries no line type;
//   - a dimension's flags come back on its line (the dimension line takes
//     them), its colour, line type and width are those of its line;
//   - solids carry no line type, only two kinds a width, and their colour
//     value only when their colour number is 10;
//   - blocks are not written back; entities that their writer drops do not
//     come back;
//   - with S_EntAll every line comes back without a curve; with S_EntAllp
//     the curve lines come last, one chain per curve, renumbered 1, 2, 3 in
//     curve order, and an attribute line written inside a chain ends that
//     curve for the lines after it.
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"

#include "RandomStore.h"
#include "jww/internal/TJGdataInternals.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Access = TJGdataInternals;

double Rt(double v)
{
    return SToF(FToS(v));
}

// The flags as the flag lines carry them.
std::int32_t FlagsWritten(std::int32_t att)
{
    std::int32_t a = att & (1 | 2 | 4 | 16);
    if ((att & 8) != 0 && (att & 16) == 0) a |= 8;
    return a;
}

// One entity as far as the host's syntax carries it, in a printable form.
class View {
public:
    View& I(const char* name, std::int64_t v)
    {
        text_ += std::string(" ") + name + "=" + std::to_string(v);
        return *this;
    }
    View& R(const char* name, double v)
    {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        text_ += std::string(" ") + name + "=" + buf;
        return *this;
    }
    View& S(const char* name, const std::u16string& v)
    {
        text_ += std::string(" ") + name + "='" + ramus::EncodeUtf8(v) + "'";
        return *this;
    }
    const std::string& Text() const { return text_; }
    explicit View(std::int32_t kind) : text_("kind " + std::to_string(kind) + ":") {}

private:
    std::string text_;
};

struct Attr {
    std::int32_t IPNo, LGrp, Lay, Col, Ltp, Wid, Attr;
};

void PutAttr(View& v, const char* p, const Attr& a, bool pen, bool width)
{
    const std::string s(p);
    v.I((s + "IPNo").c_str(), a.IPNo).I((s + "LGrp").c_str(), a.LGrp).I((s + "Lay").c_str(), a.Lay);
    v.I((s + "Col").c_str(), a.Col).I((s + "Attr").c_str(), a.Attr);
    if (pen) v.I((s + "Ltp").c_str(), a.Ltp);
    if (width) v.I((s + "Wid").c_str(), a.Wid);
}

Attr Of(const TJwwEntAttr& a)
{
    return Attr{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
}

// The attributes of a plain entity as the read-back sees them.
Attr Written(const TJwwEntAttr& a)
{
    return Attr{0, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, FlagsWritten(a.Attr)};
}

std::int32_t TextColour(const TJGdata& w, const TJwwEntText& t)
{
    return (t.cn >= 1 && t.cn <= 10) ? w.Mojisyu[static_cast<std::size_t>(t.cn)].MjsC : t.att.Col;
}

void PutText(View& v, const TJwwEntText& t, double (*f)(double))
{
    v.I("no", t.no).I("cc", t.cc).I("cn", t.cn);
    v.R("mw", f(t.mw)).R("mh", f(t.mh)).R("md", f(t.md));
    v.R("x1", f(t.x1)).R("y1", f(t.y1)).R("x2", f(t.x2)).R("y2", f(t.y2));
    v.S("fo", t.fo).S("st", t.st);
}

double Same(double v)
{
    return v;
}

template <std::int32_t K>
using Kind = JwwKind::Constant<K>;

// Common description of one entity. `expected` selects the writer's side
// (with the system's differences applied) or the reader's side (as read).
// One case per kind, none generic: a kind added to the store fails to
// compile here until it is described.
View Describe(const TJGdata& j, const TJwwEntNo& n, bool expected, std::int32_t curve)
{
    double (*f)(double) = expected ? &Rt : &Same;
    auto attr = [&](const TJwwEntAttr& a) { return expected ? Written(a) : Of(a); };
    View v(n.yn);
    // Solids carry no line type, some a width, their colour value only in
    // colour 10.
    auto solid = [&](const auto& e, bool width) {
        PutAttr(v, "", attr(e.att), false, width);
        if (e.att.Col == 10) v.I("Color", e.Color);
    };
    auto corners = [&](std::initializer_list<double> p) {
        for (const double c : p) v.R("p", f(c));
    };
    jww::VisitEntity(j, n,
                     jww::Overloaded{
                         [&](Kind<JwwKind::Line>, const TJwwEntLine& e) {
                             PutAttr(v, "", attr(e.att), true, true);
                             v.I("CrvNo", expected ? curve : e.CrvNo);
                             v.R("x1", f(e.x1)).R("y1", f(e.y1)).R("x2", f(e.x2)).R("y2", f(e.y2));
                         },
                         [&](Kind<JwwKind::Circ>, const TJwwEntCircle& e) {
                             PutAttr(v, "", attr(e.att), true, true);
                             v.R("cx", f(e.cx)).R("cy", f(e.cy)).R("cr", f(e.cr));
                         },
                         [&](Kind<JwwKind::Arc>, const TJwwEntArc& e) {
                             PutAttr(v, "", attr(e.att), true, true);
                             v.R("cx", f(e.cx)).R("cy", f(e.cy)).R("cr", f(e.cr)).R("sa", f(e.sa)).R("ea", f(e.ea));
                             v.R("he", f(e.he)).R("ka", f(e.ka));
                         },
                         [&](Kind<JwwKind::Text>, const TJwwEntText& e) {
                             Attr a = attr(e.att);
                             if (expected) a.Col = TextColour(j, e);
                             PutAttr(v, "", a, false, false);
                             PutText(v, e, f);
                         },
                         [&](Kind<JwwKind::Pnt>, const TJwwEntPnt& e) {
                             PutAttr(v, "", attr(e.att), false, true);
                             v.R("px", f(e.px)).R("py", f(e.py));
                         },
                         [&](Kind<JwwKind::Mark>, const TJwwEntMark& e) {
                             PutAttr(v, "", attr(e.att), false, true);
                             v.R("px", f(e.px)).R("py", f(e.py)).R("bai", f(e.bai)).R("ang", f(e.ang)).I("cod", e.cod);
                         },
                         [&](Kind<JwwKind::Dim>, const TJwwEntDim& e) {
                             Attr a = attr(e.att), l = attr(e.lin.att), t = attr(e.txt.att);
                             if (expected) {
                                 // Group, layer and flags are written from the dimension, the
                                 // pen from its line; the dimension line takes the flags on
                                 // reading.
                                 l.LGrp = t.LGrp = a.LGrp;
                                 l.Lay = t.Lay = a.Lay;
                                 a.Col = l.Col;
                                 a.Ltp = l.Ltp;
                                 a.Wid = l.Wid;
                                 l.Attr = a.Attr;
                                 a.Attr = t.Attr = 0;
                                 t.Col = TextColour(j, e.txt);
                             }
                             PutAttr(v, "", a, true, true);
                             PutAttr(v, "lin.", l, true, true);
                             PutAttr(v, "txt.", t, false, false);
                             v.I("lin.CrvNo", e.lin.CrvNo);
                             v.R("lx1", f(e.lin.x1)).R("ly1", f(e.lin.y1)).R("lx2", f(e.lin.x2)).R("ly2", f(e.lin.y2));
                             PutText(v, e.txt, f);
                         },
                         // Never written back (WrittenBack), so never compared.
                         [](Kind<JwwKind::Blk>, const TJwwEntBlk&) {},
                         [&](Kind<JwwKind::Sld2>, const TJwwEntSld2& e) {
                             solid(e, true);
                             corners({e.x1, e.y1, e.x2, e.y2});
                         },
                         [&](Kind<JwwKind::Sld3>, const TJwwEntSld3& e) {
                             solid(e, false);
                             corners({e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
                         },
                         [&](Kind<JwwKind::Sld4>, const TJwwEntSld4& e) {
                             solid(e, false);
                             corners({e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
                         },
                         [&](auto kind, const TJwwEntSldC& e) {
                             static_assert(kind == JwwKind::SldC || kind == JwwKind::SldE);
                             solid(e, kind == JwwKind::SldE);
                             v.R("cx", f(e.cx)).R("cy", f(e.cy)).R("cr", f(e.cr)).R("he", f(e.he)).R("ka", f(e.ka));
                             v.R("sa", f(e.sa)).R("da", f(e.da)).I("fl", e.fl);
                         },
                         [&](auto kind, const TJwwEntSldD& e) {
                             static_assert(kind == JwwKind::SldO || kind == JwwKind::SldG);
                             solid(e, false);
                             v.R("cx", f(e.cx)).R("cy", f(e.cy)).R("cr", f(e.cr)).R("he", f(e.he)).R("ka", f(e.ka));
                             v.R("sa", f(e.sa)).R("da", f(e.da)).R("ri", f(e.ri));
                         },
                     });
    return v;
}

bool Coincide(double x1, double y1, double x2, double y2)
{
    return std::fabs(x2 - x1) < 1e-10 && std::fabs(y2 - y1) < 1e-10;
}

bool NonZero(double v)
{
    return std::fabs(v) > 1e-10;
}

// Whether the entity's writer writes it at all (the writers' acceptance
// tests), one case per kind.
const auto kWrittenBack = jww::Overloaded{
    [](Kind<JwwKind::Line>, const TJwwEntLine& e) { return !Coincide(e.x1, e.y1, e.x2, e.y2); },
    [](Kind<JwwKind::Circ>, const TJwwEntCircle& e) { return e.cr > 1e-10; },
    [](Kind<JwwKind::Arc>, const TJwwEntArc& e) { return e.cr > 1e-10 && NonZero(e.he); },
    [](Kind<JwwKind::Text>, const TJwwEntText& e) {
        return (NonZero(e.x2) || NonZero(e.y2)) && !StripBlanks(e.st).empty();
    },
    [](Kind<JwwKind::Pnt>, const TJwwEntPnt&) { return true; },
    [](Kind<JwwKind::Mark>, const TJwwEntMark&) { return true; },
    [](Kind<JwwKind::Dim>, const TJwwEntDim& e) {
        return !Coincide(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2) && (NonZero(e.txt.x2) || NonZero(e.txt.y2));
    },
    [](Kind<JwwKind::Blk>, const TJwwEntBlk&) { return false; },  // blocks are never written back
    [](Kind<JwwKind::Sld2>, const TJwwEntSld2& e) { return !Coincide(e.x1, e.y1, e.x2, e.y2); },
    [](Kind<JwwKind::Sld3>, const TJwwEntSld3& e) {
        return !Coincide(e.x1, e.y1, e.x2, e.y2) && !Coincide(e.x2, e.y2, e.x3, e.y3) &&
               !Coincide(e.x3, e.y3, e.x1, e.y1);
    },
    [](Kind<JwwKind::Sld4>, const TJwwEntSld4& e) {
        const double p[4][2] = {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x4, e.y4}};
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                if (Coincide(p[a][0], p[a][1], p[b][0], p[b][1])) return false;
        return true;
    },
    [](Kind<JwwKind::SldC>, const TJwwEntSldC& e) {
        return e.cr > 1e-10 && NonZero(e.he) && (e.fl == 0 || e.fl == 5 || e.fl == 100 || e.fl == -1);
    },
    [](Kind<JwwKind::SldE>, const TJwwEntSldC& e) {
        return e.cr > 1e-10 && NonZero(e.he) && (e.fl == 0 || e.fl == 100);
    },
    [](auto kind, const TJwwEntSldD& e) {
        static_assert(kind == JwwKind::SldO || kind == JwwKind::SldG);
        return e.cr > 1e-10 && e.ri > 1e-10 && e.ri < e.cr - 1e-10 && NonZero(e.he);
    },
};

bool WrittenBack(const TJGdata& j, const TJwwEntNo& n)
{
    bool written = false;
    jww::VisitEntity(j, n, [&written](auto kind, const auto& e) { written = kWrittenBack(kind, e); });
    return written;
}

std::int32_t CurveOf(const TJGdata& j, const TJwwEntNo& n)
{
    return n.yn == JwwKind::Line ? j.EntLine[static_cast<std::size_t>(n.no)].CrvNo : 0;
}

// What the read-back store must hold, in order.
std::vector<std::string> Expected(const TJGdata& w, bool polylines)
{
    std::vector<std::string> out;
    std::map<std::int32_t, std::vector<TJwwEntNo>> curves;
    for (std::int32_t i = 0; i < w.EntN; ++i) {
        const TJwwEntNo& n = w.EntNo[static_cast<std::size_t>(i)];
        if (!WrittenBack(w, n)) continue;
        if (polylines && CurveOf(w, n) > 0) {
            curves[CurveOf(w, n)].push_back(n);
            continue;
        }
        out.push_back(Describe(w, n, true, 0).Text());
    }
    std::int32_t chain = 0;
    for (const auto& [number, lines] : curves) {
        ++chain;
        bool ended = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                const TJwwEntAttr& a = w.EntLine[static_cast<std::size_t>(lines[k - 1].no)].att;
                const TJwwEntAttr& b = w.EntLine[static_cast<std::size_t>(lines[k].no)].att;
                const bool penChanged = a.LGrp != b.LGrp || a.Lay != b.Lay || a.Col != b.Col || a.Ltp != b.Ltp ||
                                        (w.WidF && a.Wid != b.Wid);
                if (penChanged) ended = true;
            }
            out.push_back(Describe(w, lines[k], true, ended ? 0 : chain).Text());
        }
    }
    return out;
}

std::vector<std::string> Observed(const TJGdata& r)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < r.EntN; ++i)
        out.push_back(Describe(r, r.EntNo[static_cast<std::size_t>(i)], false, 0).Text());
    return out;
}

// The text-kind records that a host file carries, for the reading side.
std::vector<std::u16string> TextKindRecords(const TJGdata& w)
{
    std::u16string hcw = u"hcw", hch = u"hch", hcd = u"hcd", hcc = u"hcc";
    // Appended piece by piece: the optimised build's overlap warning
    // misreads a literal + a temporary.
    const auto add = [](std::u16string& record, const std::u16string& value) {
        record += u' ';
        record += value;
    };
    for (std::size_t k = 1; k <= 10; ++k) {
        add(hcw, FToS(w.Mojisyu[k].MjsW));
        add(hch, FToS(w.Mojisyu[k].MjsH));
        add(hcd, FToS(w.Mojisyu[k].MjsD));
        add(hcc, IToS(w.Mojisyu[k].MjsC));
    }
    return {hcw, hch, hcd, hcc};
}

void ReadBack(TJGdata& fresh, const TJGdata& w)
{
    for (const auto& line : TextKindRecords(w)) Access::ReadTempLine(fresh, line);
    for (std::int32_t k = 0; k < w.t_MemN; ++k) Access::ReadTempLine(fresh, w.t_Mem[static_cast<std::size_t>(k)]);
}

bool NeverEscape()
{
    return false;
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override { previous_ = ramus::SetEscKeyProbe(&NeverEscape); }
    void TearDown() override { ramus::SetEscKeyProbe(previous_); }

private:
    ramus::EscKeyProbe previous_ = nullptr;
};

TEST_F(RoundTrip, GeneratedStoresOfEveryKindComeBackAsWritten)
{
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        random_store::Gen g(seed * 104729);
        random_store::Options o;
        o.entities = g.Int(0, 250);
        o.largestCurve = g.Chance(20) ? 0 : g.Int(1, 30);
        const bool polylines = g.Chance(50);
        SCOPED_TRACE("seed " + std::to_string(seed) + (polylines ? " S_EntAllp" : " S_EntAll"));

        TJGdata w;
        random_store::Fill(w, seed, o);
        w.WidF = true;  // the host passed a width, so widths are written
        w.S_Init();
        polylines ? w.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : w.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);

        TJGdata r;
        ReadBack(r, w);
        EXPECT_EQ(r.Zusun, w.Zusun);
        const auto expected = Expected(w, polylines);
        const auto observed = Observed(r);
        ASSERT_EQ(observed.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(observed[k], expected[k]) << "entity " << k;
    }
}

TEST_F(RoundTrip, WithoutAHostWidthNoWidthIsWrittenAndWidthsReadBackAsZero)
{
    TJGdata w;
    w.S_Init();
    w.A_Wid(4);
    w.A_Line(0, 0, 1, 0);
    w.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    TJGdata r;
    ReadBack(r, w);
    ASSERT_EQ(r.EntLineN, 1);
    EXPECT_EQ(r.EntLine[0].att.Wid, 0);
}

TEST_F(RoundTrip, FlagsOfADroppedEntityGoToTheNextEntityRead)
{
    // The flag lines are written before the entity command, which then drops
    // the degenerate circle; on reading, the flags wait for the next entity.
    TJGdata w;
    w.S_Init();
    w.A_Circle(0, 0, 1);
    w.EntCirc[0].cr = 0;
    w.EntCirc[0].att.Attr = 2;
    w.A_Line(0, 0, 1, 0);
    w.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    TJGdata r;
    ReadBack(r, w);
    ASSERT_EQ(r.EntN, 1);
    EXPECT_EQ(r.EntLine[0].att.Attr, 2);
}

// A host file through the whole path: read from disk, written back, saved,
// and read again from the saved file.
TEST_F(RoundTrip, HostFileThroughTheFiles)
{
    const std::u16string host[] = {
        u"hcw 3 3 3 4 3 3 3 3 3 3",
        u"hch 3 3 3 4.5 3 3 3 3 3 3",
        u"hcd 0 0 0 0.5 0 0 0 0 0 0",
        u"hcc 2 2 2 5 2 2 2 2 2 2",
        u"bz",
        u"lg2",
        u"ly3",
        u"lc5",
        u"lt2",
        u"lw1",
        u"0 0 100 50",
        u"pl",
        u"0 0 10 0",
        u"10 0 10 10",
        u"#",
        u"z1",
        u"ci 10 20 5",
        u"ci 10 20 0",
        u"cn4",
        u"ch 0 0 1 0 \"Hello  World 寸法",
        u"msg",
        u"0 0 100 0",
        u"cs 50 5 1 0 \"100",
        u"pt 5 5",
        u"pn3",
        u"lw2",
        u"pt 5 5 2 0 3",
        u"BL 10 20 door",
        u"lc10 255",
        u"sl 0 0 5 0 5 5",
        u"sc 0 0 10 1 0 0 6.28 5",
        u"pl",
        u"1 1 2 2",
        u"2 2 3 1",
        u"#",
    };
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ramus_roundtrip_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "JWC_TEMP.TXT";
    {
        std::u16string text;
        for (const auto& line : host) text += line + u"\r\n";
        std::ofstream f(in, std::ios::binary);
        f << ramus::EncodeTextFile(text, ramus::TextEncoding::Utf8Bom);
    }

    for (const bool polylines : {false, true}) {
        TJGdata w;
        ASSERT_TRUE(w.OpenTempFile(in.u16string()));
        ASSERT_TRUE(w.MojiCode);
        ASSERT_EQ(w.EntN, 14);
        w.S_Init();
        polylines ? w.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : w.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        const auto out = dir / "answer.txt";
        w.SaveTempFile(out.u16string());

        TJGdata r;
        for (const auto& line : TextKindRecords(w)) Access::ReadTempLine(r, line);
        ASSERT_TRUE(r.OpenTempFile(out.u16string()));
        EXPECT_TRUE(r.Zusun);
        EXPECT_EQ(Observed(r), Expected(w, polylines)) << (polylines ? "S_EntAllp" : "S_EntAll");
        // The circle of radius 0 and the block stay behind.
        EXPECT_EQ(r.EntN, 12);
        EXPECT_EQ(r.EntBlkN, 0);
        // The text kind's colour and sizes arrive with the text.
        ASSERT_EQ(r.EntTextN, 1);
        EXPECT_EQ(r.EntText[0].att.Col, 5);
        EXPECT_EQ(r.EntText[0].mh, 4.5);
        EXPECT_EQ(r.EntText[0].st, u"Hello  World 寸法");
        if (polylines) {
            // Two chains, renumbered in curve order.
            std::vector<std::int32_t> curves;
            for (std::int32_t k = 0; k < r.EntLineN; ++k)
                curves.push_back(r.EntLine[static_cast<std::size_t>(k)].CrvNo);
            EXPECT_EQ(curves, (std::vector<std::int32_t>{0, 1, 1, 2, 2}));
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RoundTrip, AttributeLineInsideAChainEndsTheCurveWhenReadBack)
{
    TJGdata w;
    w.S_Init();
    for (std::int32_t col : {1, 1, 3, 3}) {
        w.A_Col(col, 0);
        w.A_Line(0, 0, 1, col);
        w.EntLine[static_cast<std::size_t>(w.EntLineN) - 1].CrvNo = 7;
    }
    w.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    TJGdata r;
    ReadBack(r, w);
    std::vector<std::int32_t> curves;
    for (std::int32_t k = 0; k < r.EntLineN; ++k) curves.push_back(r.EntLine[static_cast<std::size_t>(k)].CrvNo);
    EXPECT_EQ(curves, (std::vector<std::int32_t>{1, 1, 0, 0})) << "the colour line before the third line ends curve 1";
}

}  // namespace
