// TJGdata: writing the whole entity store back as host commands, in the order
// of the index EntNo, each entity preceded by the attribute commands that
// give it its attributes. All output goes through the command writers, whose
// change tracking keeps repeated attributes from being written twice.
#include "jww/JwwGaibu.h"

#include "jww/HostRecords.h"

#include "internal/ValueRules.h"
#include "jww/EntityKinds.h"
#include "util/MyFunc.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The Escape key is looked at before every hundredth entity.
constexpr std::int32_t kEscapeStride = 100;

// An override of -1 keeps the entity's own value.
std::int32_t OwnUnless(std::int32_t override, std::int32_t own)
{
    return override == -1 ? own : override;
}

// A layer group or layer override counts only within 0..15.
std::int32_t LayerOverride(std::int32_t override, std::int32_t own)
{
    return (override >= 0 && override <= 15) ? override : own;
}

void WriteLayer(TJGdata& jg, const TJwwEntAttr& att, std::int32_t a1, std::int32_t a2)
{
    jg.S_LGrp(LayerOverride(a1, att.LGrp));
    jg.S_Lay(LayerOverride(a2, att.Lay));
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
void WriteLinePen(TJGdata& jg, const TJwwEntAttr& att, std::int32_t a3, std::int32_t a4, std::int32_t a5)
{
    jg.S_Col(OwnUnless(a3, att.Col), 0);
    jg.S_Ltp(OwnUnless(a4, att.Ltp), 0);
    jg.S_Wid(OwnUnless(a5, att.Wid));
}

// Solids: colour number 10 stands for the explicit colour value, both in the
// entity's own attributes and in the override (whose value is then a8).
void WriteSolidColour(TJGdata& jg, const TJwwEntAttr& att, std::int32_t color, std::int32_t a3, std::int32_t a8)
{
    if (a3 == -1) {
        if (att.Col == 10) {
            jg.S_SCol(color);
        } else {
            jg.S_Col(att.Col, 0);
        }
    } else if (a3 == 10) {
        jg.S_SCol(a8);
    } else {
        jg.S_Col(a3, 0);
    }
}

// Texts and dimension texts: a given text colour turns the text into the
// free kind 0 with its stored sizes.
void WriteTextSettings(TJGdata& jg, const TJwwEntText& t, std::int32_t a6, std::int32_t a7)
{
    if (a6 == -1) {
        jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    } else {
        jg.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
    }
    jg.S_Mbs(OwnUnless(a7, t.cc));
    jg.S_Font(t.fo);
}

template <class T>
const T& At(const std::vector<T>& list, std::int32_t no)
{
    return list[static_cast<std::size_t>(no)];
}

// One line of a curve: its curve number and its position in EntNo.
struct CurveLine {
    std::int32_t curve;
    std::int32_t position;
};

// Sorts the curve lines by curve number, keeping the lines of one curve in
// the order in which they were collected (EntNo order): a stable radix sort
// in two passes of 16 bits, linear in the number of lines. Curve numbers are
// above 0 here.
void SortByCurve(std::vector<CurveLine>& lines)
{
    constexpr std::size_t kBuckets = 1u << 16;
    std::vector<CurveLine> sorted(lines.size());
    std::vector<std::size_t> start(kBuckets + 1);
    for (const unsigned shift : {0u, 16u}) {
        auto digit = [shift](const CurveLine& l) {
            return (static_cast<std::uint32_t>(l.curve) >> shift) & (kBuckets - 1);
        };
        std::fill(start.begin(), start.end(), 0);
        for (const CurveLine& l : lines) ++start[digit(l) + 1];
        if (start[1] == lines.size() && shift != 0) break;  // every high digit 0: already sorted
        for (std::size_t d = 1; d <= kBuckets; ++d) start[d] += start[d - 1];
        for (const CurveLine& l : lines) sorted[start[digit(l)]++] = l;
        lines.swap(sorted);
    }
}

// The eight override arguments of S_EntAll and S_EntAllp; each emitter uses
// those of its kind (a1, a2 outside 0..15 and a3..a7 = -1 keep the
// element's own value).
struct Overrides {
    std::int32_t a1, a2, a3, a4, a5, a6, a7, a8;
};

// ---------------------------------------------------------------------------
// Per-kind emitters: element `no` of the kind's list.
// ---------------------------------------------------------------------------

void S_EntLine(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntLine& e = At(jg.EntLine, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteLinePen(jg, e.att, o.a3, o.a4, o.a5);
    jg.S_Attr(e.att.Attr);
    jg.S_Line(e.x1, e.y1, e.x2, e.y2);
}

// The line emitter of S_EntAllp: also takes the position in EntNo just
// before where the curve's next line is looked for, and the number of the
// curve open in the output (read and updated).
void S_EntPLine(TJGdata& jg, std::int32_t no, std::int32_t p, std::int32_t& open, const Overrides& o)
{
    const TJwwEntLine& e = At(jg.EntLine, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteLinePen(jg, e.att, o.a3, o.a4, o.a5);
    if (e.CrvNo > 0 && e.CrvNo != open) {
        jg.S_PLineStart();
        open = e.CrvNo;
    }
    jg.S_Attr(e.att.Attr);
    jg.S_Line(e.x1, e.y1, e.x2, e.y2);

    // The chain goes on when the entry after p is a line of the open curve.
    const std::int64_t after = static_cast<std::int64_t>(p) + 1;
    const bool goesOn = after <= static_cast<std::int64_t>(jg.EntN) - 1 && after >= 0 &&
                        jg.EntNo[static_cast<std::size_t>(after)].yn == JwwKind::Line && open > 0 &&
                        At(jg.EntLine, jg.EntNo[static_cast<std::size_t>(after)].no).CrvNo == open;
    if (goesOn) return;
    if (open > 0) jg.S_PLineEnd();
    open = 0;
}

void S_EntCirc(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntCircle& e = At(jg.EntCirc, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteLinePen(jg, e.att, o.a3, o.a4, o.a5);
    jg.S_Attr(e.att.Attr);
    jg.S_Circle(e.cx, e.cy, e.cr);
}

void S_EntArc(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntArc& e = At(jg.EntArc, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteLinePen(jg, e.att, o.a3, o.a4, o.a5);
    jg.S_Attr(e.att.Attr);
    jg.S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

// A text's sizes go to the text-kind command, its position to the text
// command: a text holding a non-finite number is dropped as a whole, rather
// than written at another size.
bool FiniteText(const TJwwEntText& t)
{
    return AllFinite(t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2);
}

void S_EntText(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    // A text carries no line colour, line type or width of its own.
    const TJwwEntText& e = At(jg.EntText, no);
    if (!FiniteText(e)) return;
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteTextSettings(jg, e, o.a6, o.a7);
    jg.S_Attr(e.att.Attr);
    jg.S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void S_EntPnt(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntPnt& e = At(jg.EntPnt, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    jg.S_PCol(OwnUnless(o.a3, e.att.Col), 0);
    jg.S_Wid(OwnUnless(o.a5, e.att.Wid));
    jg.S_Attr(e.att.Attr);
    jg.S_Ten(e.px, e.py);
}

void S_EntMark(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntMark& e = At(jg.EntMark, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    jg.S_PCol(OwnUnless(o.a3, e.att.Col), 0);
    jg.S_Wid(OwnUnless(o.a5, e.att.Wid));
    jg.S_Attr(e.att.Attr);
    jg.S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void S_EntDim(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    // Layer and flags from the dimension, pen from its line, text settings
    // from its text.
    const TJwwEntDim& e = At(jg.EntDim, no);
    if (!FiniteText(e.txt) || !AllFinite(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2)) return;
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteLinePen(jg, e.lin.att, o.a3, o.a4, o.a5);
    WriteTextSettings(jg, e.txt, o.a6, o.a7);
    jg.S_Attr(e.att.Attr);
    jg.S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

// Blocks are not written back.
void S_EntBlk(TJGdata&, std::int32_t, const Overrides&) {}

void S_EntSld2(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSld2& e = At(jg.EntSld2, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Wid(OwnUnless(o.a5, e.att.Wid));
    jg.S_Attr(e.att.Attr);
    jg.S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void S_EntSld3(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSld3& e = At(jg.EntSld3, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Attr(e.att.Attr);
    jg.S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void S_EntSld4(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSld4& e = At(jg.EntSld4, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Attr(e.att.Attr);
    jg.S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void S_EntSldC(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSldC& e = At(jg.EntSldC, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Attr(e.att.Attr);
    jg.S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void S_EntSldE(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSldC& e = At(jg.EntSldE, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Wid(OwnUnless(o.a5, e.att.Wid));
    jg.S_Attr(e.att.Attr);
    jg.S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void S_EntSldO(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSldD& e = At(jg.EntSldO, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Attr(e.att.Attr);
    jg.S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void S_EntSldG(TJGdata& jg, std::int32_t no, const Overrides& o)
{
    const TJwwEntSldD& e = At(jg.EntSldG, no);
    WriteLayer(jg, e.att, o.a1, o.a2);
    WriteSolidColour(jg, e.att, e.Color, o.a3, o.a8);
    jg.S_Attr(e.att.Attr);
    jg.S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// The emitter of index entry `e`'s kind (lines one by one); unknown kinds
// write nothing.
void S_EntByKind(TJGdata& jg, const TJwwEntNo& e, const Overrides& o)
{
    switch (e.yn) {
#define JWW_ENTITY_KIND(number, id, ...) \
    case number:                         \
        S_Ent##id(jg, e.no, o);          \
        break;
#include "jww/EntityKinds.def"
        default:
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The whole store
// ---------------------------------------------------------------------------

void TJGdata::S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                       std::int32_t a6, std::int32_t a7, std::int32_t a8)
{
    const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(std::u16string(JwwKeyword::DrawingSize));
    for (std::int32_t i = 0; i < EntN; ++i) {
        if (i % kEscapeStride == 0 && EscPressed()) {
            StopJwwGaibu();
            break;
        }
        S_EntByKind(*this, EntNo[static_cast<std::size_t>(i)], o);
    }
    // Back to the host's own layer group and layer, also after an abort.
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

void TJGdata::S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                        std::int32_t a6, std::int32_t a7, std::int32_t a8)
{
    const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(std::u16string(JwwKeyword::DrawingSize));

    // First pass: everything but the lines of curves, which are only
    // collected, with the largest curve number seen.
    bool aborted = false;
    std::int32_t largestCurve = 0;
    std::vector<CurveLine> curveLines;
    for (std::int32_t i = 0; i < EntN; ++i) {
        if (i % kEscapeStride == 0 && EscPressed()) {
            aborted = true;
            break;
        }
        const TJwwEntNo& e = EntNo[static_cast<std::size_t>(i)];
        if (e.yn != JwwKind::Line) {
            S_EntByKind(*this, e, o);
            continue;
        }
        const std::int32_t curve = At(EntLine, e.no).CrvNo;
        if (curve > 0) {
            curveLines.push_back(CurveLine{curve, i});
            if (curve > largestCurve) largestCurve = curve;
        } else {
            std::int32_t open = 0;
            S_EntPLine(*this, e.no, i, open, o);
        }
    }

    // Second pass: one bracketed chain per curve, in ascending curve number.
    // Each line is given the position just before its curve's next line (or
    // one past the end), so that the chain closes exactly after its last
    // line. The Escape key is looked at once per curve number, also for the
    // numbers that no line carries.
    if (!aborted && largestCurve > 0) {
        SortByCurve(curveLines);
        const std::size_t count = curveLines.size();
        std::size_t k = 0;
        for (std::int64_t c = 1; c <= largestCurve; ++c) {
            if (EscPressed()) {
                aborted = true;
                break;
            }
            std::int32_t open = 0;
            for (; k < count && curveLines[k].curve == c; ++k) {
                const bool last = k + 1 == count || curveLines[k + 1].curve != c;
                const std::int32_t p = last ? EntN + 1 : curveLines[k + 1].position - 1;
                S_EntPLine(*this, EntNo[static_cast<std::size_t>(curveLines[k].position)].no, p, open, o);
            }
        }
    }

    if (aborted) StopJwwGaibu();
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}
