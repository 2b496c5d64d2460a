// The reference for the re-emission: a plain, literal transcription of how
// the store is written back, built only on the public command writers. Its
// second pass is the straightforward one (scan the whole index once per
// curve number, and for every curve line scan forward for the next line of
// the same curve), which costs (largest curve number) x EntN. The library's
// own S_EntAllp must write exactly the same lines, with the same Escape
// tests, in linear time.
#pragma once

#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "util/MyFunc.h"

#include <cstdint>

namespace reemit_oracle {

// An override of -1 keeps the entity's own value. Any other number replaces it, including 0 and
// other negative numbers, so Own(0, 5) gives 0 and Own(-1, 5) gives 5.
inline std::int32_t Own(std::int32_t override, std::int32_t own)
{
    return override == -1 ? own : override;
}

// Layers and layer groups follow a range rule instead of the -1 rule of Own: only 0..15 overrides,
// so both -1 and 16 keep the entity's own value. That own value is passed on unchecked, even when
// it lies outside 0..15.
inline std::int32_t Layer(std::int32_t override, std::int32_t own)
{
    return (0 <= override && override <= 15) ? override : own;
}

// Each entity that is written starts with these two commands, group before layer. The order
// matters because the output is compared line by line.
inline void Common(TJGdata& j, const TJwwEntAttr& att, std::int32_t a1, std::int32_t a2)
{
    j.S_LGrp(Layer(a1, att.LGrp));
    j.S_Lay(Layer(a2, att.Lay));
}

// Colour 10 marks a solid whose colour is a separate value sent with S_SCol; other numbers go
// through S_Col. Without an override the entity's own `color` is that value, with a3 = 10 it is
// a8. So a3 = 10, a8 = 255 sends S_SCol(255), while a3 = 3 sends S_Col(3, 0) and ignores both
// `color` and a8.
inline void SolidColour(TJGdata& j, const TJwwEntAttr& att, std::int32_t color, std::int32_t a3, std::int32_t a8)
{
    if (a3 == -1) {
        if (att.Col == 10)
            j.S_SCol(color);
        else
            j.S_Col(att.Col, 0);
    } else if (a3 == 10) {
        j.S_SCol(a8);
    } else {
        j.S_Col(a3, 0);
    }
}

// A text colour override also changes the first argument of S_Mjs: it becomes 0 in place of the
// text's own cn, while the three sizes stay those of the text. The font has no override.
inline void TextRule(TJGdata& j, const TJwwEntText& t, std::int32_t a6, std::int32_t a7)
{
    if (a6 == -1)
        j.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    else
        j.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
    j.S_Mbs(a7 != -1 ? a7 : t.cc);
    j.S_Font(t.fo);
}

// What replaces the entities' own attributes: a1 layer group, a2 layer, a3 colour, a4 line type,
// a5 width, a6 text colour, a7 the S_Mbs value, a8 the solid colour. For a1 and a2 anything
// outside 0..15 means no override, for a3 to a7 it is -1. a8 has no such value, since it is read
// only when a3 is 10.
struct Overrides {
    std::int32_t a1, a2, a3, a4, a5, a6, a7, a8;
};

// Writes the line EntLine[no] and opens or closes its curve around it. `o` is the number of the
// curve now open, 0 for none, and the caller keeps it between calls. `p` need not be the line's
// own position in the index: it only says that entry p + 1 decides whether the curve goes on.
inline void EntPLine(TJGdata& j, std::int32_t no, std::int32_t p, std::int32_t& o, const Overrides& a)
{
    const TJwwEntLine& e = j.EntLine[no];
    Common(j, e.att, a.a1, a.a2);
    j.S_Col(Own(a.a3, e.att.Col), 0);
    j.S_Ltp(Own(a.a4, e.att.Ltp), 0);
    j.S_Wid(Own(a.a5, e.att.Wid));
    // The start goes out once per curve, after the colour, line type and width of its first line.
    // Later lines find o equal to their number and skip it.
    if (e.CrvNo > 0 && e.CrvNo != o) {
        j.S_PLineStart();
        o = e.CrvNo;
    }
    j.S_Attr(e.att.Attr);
    j.S_Line(e.x1, e.y1, e.x2, e.y2);
    // The curve stays open when the entry looked at is a line of the same curve. The bound is
    // tested first, so a `p` at or past the last entry never reads beyond the index and falls
    // through to the end command.
    if (p + 1 <= j.EntN - 1 && j.EntNo[p + 1].yn == JwwKind::Line && o > 0 && j.EntLine[j.EntNo[p + 1].no].CrvNo == o)
        return;
    if (o > 0) j.S_PLineEnd();
    o = 0;
}

template <std::int32_t K>
using Kind = JwwKind::Constant<K>;

// One entity of any kind, lines on their own. One case per kind, none
// generic: a kind added to the store fails to compile here until the oracle
// writes it.
inline void Emit(TJGdata& j, const TJwwEntNo& n, const Overrides& a)
{
    // Every case sends its attribute commands before the geometry, and only those its kind uses:
    // points and marks take S_PCol and no line type, texts no line type or width, and among the
    // solids only Sld2 and SldE send a width. Lines arrive here from EntAll alone and get no curve
    // start or end.
    jww::VisitEntity(j, n,
                     jww::Overloaded{
                         [&](Kind<JwwKind::Line>, const TJwwEntLine& e) {
                             Common(j, e.att, a.a1, a.a2);
                             j.S_Col(Own(a.a3, e.att.Col), 0);
                             j.S_Ltp(Own(a.a4, e.att.Ltp), 0);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Line(e.x1, e.y1, e.x2, e.y2);
                         },
                         [&](Kind<JwwKind::Circ>, const TJwwEntCircle& e) {
                             Common(j, e.att, a.a1, a.a2);
                             j.S_Col(Own(a.a3, e.att.Col), 0);
                             j.S_Ltp(Own(a.a4, e.att.Ltp), 0);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Circle(e.cx, e.cy, e.cr);
                         },
                         [&](Kind<JwwKind::Arc>, const TJwwEntArc& e) {
                             Common(j, e.att, a.a1, a.a2);
                             j.S_Col(Own(a.a3, e.att.Col), 0);
                             j.S_Ltp(Own(a.a4, e.att.Ltp), 0);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
                         },
                         [&](Kind<JwwKind::Text>, const TJwwEntText& e) {
                             Common(j, e.att, a.a1, a.a2);
                             TextRule(j, e, a.a6, a.a7);
                             j.S_Attr(e.att.Attr);
                             j.S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
                         },
                         [&](Kind<JwwKind::Pnt>, const TJwwEntPnt& e) {
                             Common(j, e.att, a.a1, a.a2);
                             j.S_PCol(Own(a.a3, e.att.Col), 0);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Ten(e.px, e.py);
                         },
                         [&](Kind<JwwKind::Mark>, const TJwwEntMark& e) {
                             Common(j, e.att, a.a1, a.a2);
                             j.S_PCol(Own(a.a3, e.att.Col), 0);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
                         },
                         [&](Kind<JwwKind::Dim>, const TJwwEntDim& e) {
                             // A dimension mixes three attribute records: layers and S_Attr come
                             // from the dimension itself, colour, line type and width from its
                             // line part, and the text rule from its text part.
                             Common(j, e.att, a.a1, a.a2);
                             j.S_Col(Own(a.a3, e.lin.att.Col), 0);
                             j.S_Ltp(Own(a.a4, e.lin.att.Ltp), 0);
                             j.S_Wid(Own(a.a5, e.lin.att.Wid));
                             TextRule(j, e.txt, a.a6, a.a7);
                             j.S_Attr(e.att.Attr);
                             j.S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2,
                                     e.txt.st);
                         },
                         [](Kind<JwwKind::Blk>, const TJwwEntBlk&) {},  // blocks are not written back
                         [&](Kind<JwwKind::Sld2>, const TJwwEntSld2& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_Solid2(e.x1, e.y1, e.x2, e.y2);
                         },
                         [&](Kind<JwwKind::Sld3>, const TJwwEntSld3& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Attr(e.att.Attr);
                             j.S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
                         },
                         [&](Kind<JwwKind::Sld4>, const TJwwEntSld4& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Attr(e.att.Attr);
                             j.S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
                         },
                         [&](Kind<JwwKind::SldC>, const TJwwEntSldC& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Attr(e.att.Attr);
                             j.S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
                         },
                         [&](Kind<JwwKind::SldE>, const TJwwEntSldC& e) {
                             // SldE shares its record type with SldC, so only the kind tells them
                             // apart. It differs by the width command and by S_SolidD.
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Wid(Own(a.a5, e.att.Wid));
                             j.S_Attr(e.att.Attr);
                             j.S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
                         },
                         [&](Kind<JwwKind::SldO>, const TJwwEntSldD& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Attr(e.att.Attr);
                             j.S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
                         },
                         [&](Kind<JwwKind::SldG>, const TJwwEntSldD& e) {
                             Common(j, e.att, a.a1, a.a2);
                             SolidColour(j, e.att, e.Color, a.a3, a.a8);
                             j.S_Attr(e.att.Attr);
                             j.S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
                         },
                     });
}

// Writes the entities in index order, with curve lines as plain lines.
inline void EntAll(TJGdata& j, const Overrides& a)
{
    if (j.Zusun) j.SendMem(u"bz");
    for (std::int32_t i = 0; i <= j.EntN - 1; ++i) {
        // Escape is tested before entries 0, 100, 200 and so on, so 250 entities give three tests
        // and an empty store none. After a stop the current group and layer are still sent.
        if (i % 100 == 0 && EscPressed()) {
            j.StopJwwGaibu();
            break;
        }
        Emit(j, j.EntNo[i], a);
    }
    j.S_LGrp(j.CurLGrp);
    j.S_Lay(j.CurLay);
}

// Writes everything but the curve lines in index order, then the curves by ascending number. With
// the index holding a line of curve 2, a circle, a line of curve 1 and another line of curve 2,
// the output is the circle, curve 1, then both lines of curve 2 as one curve.
inline void EntAllp(TJGdata& j, const Overrides& a)
{
    if (j.Zusun) j.SendMem(u"bz");
    bool abort = false;
    std::int32_t m = 0;
    for (std::int32_t i = 0; i <= j.EntN - 1; ++i) {
        if (i % 100 == 0 && EscPressed()) {
            abort = true;
            break;
        }
        if (j.EntNo[i].yn == JwwKind::Line) {
            const TJwwEntLine& e = j.EntLine[j.EntNo[i].no];
            // Numbers of 0 or below mean no curve. Such a line is written at once with o = 0, so
            // it neither opens nor closes a curve, whatever entry follows it.
            if (e.CrvNo > 0) {
                if (e.CrvNo > m) m = e.CrvNo;
            } else {
                std::int32_t o = 0;
                EntPLine(j, j.EntNo[i].no, i, o, a);
            }
        } else {
            Emit(j, j.EntNo[i], a);
        }
    }
    if (!abort && m > 0) {
        // The counter is 64 bits wide so that the loop still ends when m is the largest 32-bit
        // number. Escape is tested for every number up to m, also for those that no line carries.
        for (std::int64_t c = 1; c <= m; ++c) {
            if (EscPressed()) {
                abort = true;
                break;
            }
            std::int32_t o = 0;
            for (std::int32_t i = 0; i <= j.EntN - 1; ++i) {
                if (j.EntNo[i].yn != JwwKind::Line || j.EntLine[j.EntNo[i].no].CrvNo != c) continue;
                std::int32_t next = -1;
                for (std::int32_t k = i + 1; k <= j.EntN - 1; ++k) {
                    if (j.EntNo[k].yn == JwwKind::Line && j.EntLine[j.EntNo[k].no].CrvNo == c) {
                        next = k;
                        break;
                    }
                }
                // Passing next - 1 makes EntPLine look straight at the next line of this curve,
                // over whatever lies between. With EntN = 5 and curve lines at entries 0 and 2,
                // the first call gets p = 1 and leaves the curve open; the second gets p = 6,
                // beyond the index, and closes it.
                EntPLine(j, j.EntNo[i].no, next >= 0 ? next - 1 : j.EntN + 1, o, a);
            }
        }
    }
    // Both passes only set the flag, so the stop is made once, here, before the current group and
    // layer are sent.
    if (abort) j.StopJwwGaibu();
    j.S_LGrp(j.CurLGrp);
    j.S_Lay(j.CurLay);
}

}  // namespace reemit_oracle
