// TJGdata: writing the whole entity store back as host commands, in the order
// of the index EntNo, each entity preceded by the attribute commands that
// give it its attributes. All output goes through the command writers, whose
// change tracking keeps repeated attributes from being written twice.
#include "jww/JwwGaibu.h"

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

}  // namespace

// ---------------------------------------------------------------------------
// Per-kind emitters
// ---------------------------------------------------------------------------

void TJGdata::S_EntLine(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                        std::int32_t a5)
{
    const TJwwEntLine& e = At(EntLine, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteLinePen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntPLine(std::int32_t no, std::int32_t p, std::int32_t& o, std::int32_t a1, std::int32_t a2,
                         std::int32_t a3, std::int32_t a4, std::int32_t a5)
{
    const TJwwEntLine& e = At(EntLine, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteLinePen(*this, e.att, a3, a4, a5);
    if (e.CrvNo > 0 && e.CrvNo != o) {
        S_PLineStart();
        o = e.CrvNo;
    }
    S_Attr(e.att.Attr);
    S_Line(e.x1, e.y1, e.x2, e.y2);

    // The chain goes on when the entry after p is a line of the open curve.
    const std::int64_t after = static_cast<std::int64_t>(p) + 1;
    const bool goesOn = after <= static_cast<std::int64_t>(EntN) - 1 && after >= 0 &&
                        EntNo[static_cast<std::size_t>(after)].yn == 1 && o > 0 &&
                        At(EntLine, EntNo[static_cast<std::size_t>(after)].no).CrvNo == o;
    if (goesOn) return;
    if (o > 0) S_PLineEnd();
    o = 0;
}

void TJGdata::S_EntCirc(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                        std::int32_t a5)
{
    const TJwwEntCircle& e = At(EntCirc, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteLinePen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::S_EntArc(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                       std::int32_t a5)
{
    const TJwwEntArc& e = At(EntArc, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteLinePen(*this, e.att, a3, a4, a5);
    S_Attr(e.att.Attr);
    S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::S_EntText(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a6, std::int32_t a7)
{
    // A text carries no line colour, line type or width of its own.
    const TJwwEntText& e = At(EntText, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteTextSettings(*this, e, a6, a7);
    S_Attr(e.att.Attr);
    S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::S_EntPnt(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a5)
{
    const TJwwEntPnt& e = At(EntPnt, no);
    WriteLayer(*this, e.att, a1, a2);
    S_PCol(OwnUnless(a3, e.att.Col), 0);
    S_Wid(OwnUnless(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_Ten(e.px, e.py);
}

void TJGdata::S_EntMark(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a5)
{
    const TJwwEntMark& e = At(EntMark, no);
    WriteLayer(*this, e.att, a1, a2);
    S_PCol(OwnUnless(a3, e.att.Col), 0);
    S_Wid(OwnUnless(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::S_EntDim(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                       std::int32_t a5, std::int32_t a6, std::int32_t a7)
{
    // Layer and flags from the dimension, pen from its line, text settings
    // from its text.
    const TJwwEntDim& e = At(EntDim, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteLinePen(*this, e.lin.att, a3, a4, a5);
    WriteTextSettings(*this, e.txt, a6, a7);
    S_Attr(e.att.Attr);
    S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

void TJGdata::S_EntSld2(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a5,
                        std::int32_t a8)
{
    const TJwwEntSld2& e = At(EntSld2, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Wid(OwnUnless(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntSld3(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a8)
{
    const TJwwEntSld3& e = At(EntSld3, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Attr(e.att.Attr);
    S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::S_EntSld4(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a8)
{
    const TJwwEntSld4& e = At(EntSld4, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Attr(e.att.Attr);
    S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::S_EntSldC(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a8)
{
    const TJwwEntSldC& e = At(EntSldC, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Attr(e.att.Attr);
    S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldE(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a5,
                        std::int32_t a8)
{
    const TJwwEntSldC& e = At(EntSldE, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Wid(OwnUnless(a5, e.att.Wid));
    S_Attr(e.att.Attr);
    S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldO(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a8)
{
    const TJwwEntSldD& e = At(EntSldO, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Attr(e.att.Attr);
    S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::S_EntSldG(std::int32_t no, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a8)
{
    const TJwwEntSldD& e = At(EntSldG, no);
    WriteLayer(*this, e.att, a1, a2);
    WriteSolidColour(*this, e.att, e.Color, a3, a8);
    S_Attr(e.att.Attr);
    S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::S_EntByKind(const TJwwEntNo& e, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                          std::int32_t a5, std::int32_t a6, std::int32_t a7, std::int32_t a8)
{
    switch (e.yn) {
        case 1:
            S_EntLine(e.no, a1, a2, a3, a4, a5);
            break;
        case 2:
            S_EntCirc(e.no, a1, a2, a3, a4, a5);
            break;
        case 3:
            S_EntArc(e.no, a1, a2, a3, a4, a5);
            break;
        case 4:
            S_EntText(e.no, a1, a2, a6, a7);
            break;
        case 5:
            S_EntPnt(e.no, a1, a2, a3, a5);
            break;
        case 6:
            S_EntMark(e.no, a1, a2, a3, a5);
            break;
        case 7:
            S_EntDim(e.no, a1, a2, a3, a4, a5, a6, a7);
            break;
        case 9:
            S_EntSld2(e.no, a1, a2, a3, a5, a8);
            break;
        case 10:
            S_EntSld3(e.no, a1, a2, a3, a8);
            break;
        case 11:
            S_EntSld4(e.no, a1, a2, a3, a8);
            break;
        case 12:
            S_EntSldC(e.no, a1, a2, a3, a8);
            break;
        case 13:
            S_EntSldE(e.no, a1, a2, a3, a5, a8);
            break;
        case 14:
            S_EntSldO(e.no, a1, a2, a3, a8);
            break;
        case 15:
            S_EntSldG(e.no, a1, a2, a3, a8);
            break;
        default:
            break;  // blocks (8) are not written back; unknown kinds neither
    }
}

// ---------------------------------------------------------------------------
// The whole store
// ---------------------------------------------------------------------------

void TJGdata::S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                       std::int32_t a6, std::int32_t a7, std::int32_t a8)
{
    if (Zusun) SendMem(u"bz");
    for (std::int32_t i = 0; i < EntN; ++i) {
        if (i % kEscapeStride == 0 && EscPressed()) {
            StopJwwGaibu();
            break;
        }
        S_EntByKind(EntNo[static_cast<std::size_t>(i)], a1, a2, a3, a4, a5, a6, a7, a8);
    }
    // Back to the host's own layer group and layer, also after an abort.
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

void TJGdata::S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                        std::int32_t a6, std::int32_t a7, std::int32_t a8)
{
    if (Zusun) SendMem(u"bz");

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
        if (e.yn != 1) {
            S_EntByKind(e, a1, a2, a3, a4, a5, a6, a7, a8);
            continue;
        }
        const std::int32_t curve = At(EntLine, e.no).CrvNo;
        if (curve > 0) {
            curveLines.push_back(CurveLine{curve, i});
            if (curve > largestCurve) largestCurve = curve;
        } else {
            std::int32_t open = 0;
            S_EntPLine(e.no, i, open, a1, a2, a3, a4, a5);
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
                S_EntPLine(EntNo[static_cast<std::size_t>(curveLines[k].position)].no, p, open, a1, a2, a3, a4, a5);
            }
        }
    }

    if (aborted) StopJwwGaibu();
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}
