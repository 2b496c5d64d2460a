// TJGdata: the entity store. The setters change the working attributes that
// new entities take (and that the attribute commands compare with) without
// writing anything; the adders append one entity to its list and one entry
// to the index EntNo, or nothing at all when the input is degenerate.
#include "jww/JwwGaibu.h"

#include "internal/TJGdataInternals.h"
#include "internal/ValueRules.h"
#include "jww/DimText.h"
#include "jww/EntityKinds.h"
#include "jww/FontName.h"
#include "util/MyFunc.h"

#include <utility>

// ---------------------------------------------------------------------------
// Attribute setters
// ---------------------------------------------------------------------------

void TJGdata::A_LGrp(std::int32_t lgrp)
{
    w_LGrp = lgrp;
}

void TJGdata::A_Lay(std::int32_t lay)
{
    w_Lay = lay;
}

void TJGdata::A_Col(std::int32_t col, std::int32_t mode)
{
    const std::int32_t value = mode == 1 ? ConvCol(col) : col;
    w_Col = value;
    aCol = ColToRGB(value);
}

void TJGdata::A_Ltp(std::int32_t ltp, std::int32_t mode)
{
    w_Ltp = mode == 1 ? ConvLtp(ltp) : ltp;
}

void TJGdata::A_Wid(std::int32_t wid)
{
    w_Wid = WidthValue(wid, CurWid);
}

void TJGdata::A_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col, std::int32_t mode)
{
    TJGdataInternals::ResolveTextKind(*this, mjs, mw, mh, md, col, mode);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = ColToRGB(col);
}

void TJGdata::A_Mbs(std::int32_t mbs)
{
    w_Mbs = CcValue(mbs);
}

void TJGdata::A_Font(const std::u16string& fnt)
{
    w_Font = FontInForce(fnt, CurFont);
}

void TJGdata::A_PCol(std::int32_t col, std::int32_t mode)
{
    const std::int32_t value = mode == 1 ? ConvCol(col) : col;
    w_PtCol = value;
    aCol = ColToRGB(value);
}

void TJGdata::A_SCol(std::int32_t col)
{
    w_SlCol = SolidColourValue(col);
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    w_SlCol = SolidColourRGB(r, g, b);
    aSCol = w_SlCol;
}

void TJGdata::A_Attr(std::int32_t att)
{
    // The flags that S_Attr would write as z1 ... z5.
    w_Attr = EntityFlags(att);
}

// ---------------------------------------------------------------------------
// Entity adders, plain overloads. Each tests its input first; an accepted
// entity gets its index entry, then its element with the working attributes.
// ---------------------------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2)
{
    if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntLine& e = TJGdataInternals::NewEntity<JwwKind::Line>(*this);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay)
{
    TJwwEntPnt& e = TJGdataInternals::NewEntity<JwwKind::Pnt>(*this);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, std::int32_t acod)
{
    acod = MarkCode(acod);
    if (NearZero(abai)) abai = 1.0;
    TJwwEntMark& e = TJGdataInternals::NewEntity<JwwKind::Mark>(*this);
    e.att.Col = w_PtCol;
    e.px = ax;
    e.py = ay;
    e.bai = abai;
    e.ang = aang;
    e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar)
{
    if (!RealRadius(ar)) return;
    TJwwEntCircle& e = TJGdataInternals::NewEntity<JwwKind::Circ>(*this);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka)
{
    if (NearZero(ah)) ah = 1.0;
    if (!RealRadius(ar)) return;
    TJwwEntArc& e = TJGdataInternals::NewEntity<JwwKind::Arc>(*this);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    e.he = ah;
    e.ka = aka;
}

void TJGdata::A_Text(std::int32_t ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am)
{
    if (ano < 0 || ano > 9) ano = 0;
    if (NearZero(ax2) && NearZero(ay2)) return;
    if (!HasVisibleText(am)) return;  // decides only; `am` is stored as given
    // Copied before the list grows: `am` may be the text of a stored entity.
    std::u16string text = am;
    TJwwEntText& e = TJGdataInternals::NewEntity<JwwKind::Text>(*this);
    e.no = ano;
    TJGdataInternals::FillTextSettings(*this, e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.st = std::move(text);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const std::u16string& m)
{
    if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
    if (NearZero(tx2) && NearZero(ty2)) return;
    // A blank text stands for the line's length, as the dimension command
    // writes it. Copied before the list grows: `m` may be a stored text.
    std::u16string text = HasVisibleText(m) ? m : jww::DimLengthText(lx1, ly1, lx2, ly2);
    TJwwEntDim& e = TJGdataInternals::NewEntity<JwwKind::Dim>(*this);
    GetCurAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    GetCurAttr(e.txt.att);
    e.txt.no = 2;
    TJGdataInternals::FillTextSettings(*this, e.txt);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2)
{
    if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntSld2& e = TJGdataInternals::NewEntity<JwwKind::Sld2>(*this);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3)
{
    // Only coincidence is tested: three distinct collinear points are kept.
    if (PointsCoincide(ax1, ay1, ax2, ay2) || PointsCoincide(ax2, ay2, ax3, ay3) || PointsCoincide(ax3, ay3, ax1, ay1))
        return;
    TJwwEntSld3& e = TJGdataInternals::NewEntity<JwwKind::Sld3>(*this);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4)
{
    // The reduction of the four-point solid command, so that a stored
    // quadrilateral writes back exactly what writing it directly gives.
    const QuadCorners c = QuadSolidCorners(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    if (c.count == 0) return;
    if (c.count == 3) {
        const double x[4] = {ax1, ax2, ax3, ax4};
        const double y[4] = {ay1, ay2, ay3, ay4};
        const auto [a, b, d] = c.which;
        return A_Solid3(x[a], y[a], x[b], y[b], x[d], y[d]);
    }
    TJwwEntSld4& e = TJGdataInternals::NewEntity<JwwKind::Sld4>(*this);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
}

namespace {

template <class T>
void FillCircularSolid(T& e, std::int32_t color, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada)
{
    e.Color = color;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       std::int32_t acod)
{
    if (!RealRadius(ar) || NearZero(ah) || !AcceptedSolidCCode(acod)) return;
    TJwwEntSldC& e = TJGdataInternals::NewEntity<JwwKind::SldC>(*this);
    FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       std::int32_t acod)
{
    if (!RealRadius(ar) || NearZero(ah) || !AcceptedSolidDCode(acod)) return;
    TJwwEntSldC& e = TJGdataInternals::NewEntity<JwwKind::SldE>(*this);
    FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari)
{
    if (!IsRing(ar, ari, ah)) return;
    TJwwEntSldD& e = TJGdataInternals::NewEntity<JwwKind::SldO>(*this);
    FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari)
{
    if (!IsRing(ar, ari, ah)) return;
    TJwwEntSldD& e = TJGdataInternals::NewEntity<JwwKind::SldG>(*this);
    FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
    e.ri = ari;
}

// ---------------------------------------------------------------------------
// Entity adders with an attribute record: the plain adder decides and stores;
// when it added to the list of kind K, the new element takes `at`.
// ---------------------------------------------------------------------------

namespace {

template <class Record>
void StampAttr(TJGdata&, Record& e, const TJwwEntAttr& at)
{
    TJGdata::CopyEntAttr(e.att, at);
}

// A dimension: the record goes to the dimension, its line and its text; a
// text of a drawing text kind keeps that kind's colour.
void StampAttr(TJGdata& jg, TJwwEntDim& e, const TJwwEntAttr& at)
{
    TJGdata::CopyEntAttr(e.att, at);
    TJGdata::CopyEntAttr(e.lin.att, at);
    TJGdata::CopyEntAttr(e.txt.att, at);
    if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = jg.Mojisyu[static_cast<std::size_t>(e.txt.cn)].MjsC;
}

template <std::int32_t K, class Add>
void AddWithAttr(TJGdata& jg, const TJwwEntAttr& at, Add&& add)
{
    const std::int32_t& count = jww::TJwwEntityList<K>::Count(jg);
    const std::int32_t before = count;
    add();
    if (count > before) StampAttr(jg, jww::TJwwEntityList<K>::List(jg)[static_cast<std::size_t>(count) - 1], at);
}

}  // namespace

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2)
{
    AddWithAttr<JwwKind::Line>(*this, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay)
{
    AddWithAttr<JwwKind::Pnt>(*this, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, std::int32_t acod)
{
    AddWithAttr<JwwKind::Mark>(*this, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar)
{
    AddWithAttr<JwwKind::Circ>(*this, at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah, double aka)
{
    AddWithAttr<JwwKind::Arc>(*this, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(TJwwEntAttr at, std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am)
{
    // The whole record replaces the text colour too; no correction by kind.
    AddWithAttr<JwwKind::Text>(*this, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                    double ty2, const std::u16string& m)
{
    AddWithAttr<JwwKind::Dim>(*this, at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2)
{
    AddWithAttr<JwwKind::Sld2>(*this, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3)
{
    AddWithAttr<JwwKind::Sld3>(*this, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4)
{
    // Only the four-point list is watched: a quadrilateral reduced to a
    // triangle keeps the working attributes.
    AddWithAttr<JwwKind::Sld4>(*this, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       std::int32_t acod)
{
    AddWithAttr<JwwKind::SldC>(*this, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       std::int32_t acod)
{
    AddWithAttr<JwwKind::SldE>(*this, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari)
{
    AddWithAttr<JwwKind::SldO>(*this, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari)
{
    AddWithAttr<JwwKind::SldG>(*this, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
