// TJGdata: the temp-file reader's entity records. Every entity is stamped
// with the working attributes in force, gets its entry in the global index
// EntNo, and then clears the entity-bound reader state.
#include "internal/TempFileReader.h"
#include "internal/TextKeywords.h"
#include "jww/JwwGaibu.h"

#include "util/MyFunc.h"

#include <cmath>
#include <initializer_list>

namespace {

// The host writes solid corners that it considers equal with tiny
// differences; the reader treats points within 1e-12 in x and y as one.
bool SamePoint(const double* xy, int a, int b)
{
    return std::fabs(xy[2 * a] - xy[2 * b]) <= 1e-12 && std::fabs(xy[2 * a + 1] - xy[2 * b + 1]) <= 1e-12;
}

}  // namespace

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Circ>(std::int32_t)
{
    TJwwEntCircle& e = NewEntity<JwwKind::Circ>(jg_);
    e.cx = Real(1);
    e.cy = Real(2);
    e.cr = Real(3);
    EndEntityRecord();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Arc>(std::int32_t)
{
    TJwwEntArc& e = NewEntity<JwwKind::Arc>(jg_);
    e.cx = Real(1);
    e.cy = Real(2);
    e.cr = Real(3);
    e.sa = Real(4);
    e.ea = Real(5);
    e.he = Real(6);
    e.ka = Real(7);
    EndEntityRecord();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Pnt>(std::int32_t)
{
    TJwwEntPnt& e = NewEntity<JwwKind::Pnt>(jg_);
    e.px = Real(1);
    e.py = Real(2);
    e.att.Col = jg_.w_PtCol;
    EndEntityRecord();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Mark>(std::int32_t)
{
    TJwwEntMark& e = NewEntity<JwwKind::Mark>(jg_);
    e.px = Real(1);
    e.py = Real(2);
    e.att.Col = jg_.w_PtCol;
    e.bai = Real(3);
    e.ang = Real(4);
    e.cod = Int(5);
    EndEntityRecord();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Blk>(std::int32_t)
{
    TJwwEntBlk& e = NewEntity<JwwKind::Blk>(jg_);
    e.px = Real(1);
    e.py = Real(2);
    e.nam.assign(Text(3));
    EndEntityRecord();
}

// Circular solids: sc and se carry a code, so and sg an inner radius.
template <std::int32_t K>
void TJGdataInternals::TempFileReader::ReadCircularSolid()
{
    auto& e = NewEntity<K>(jg_);
    e.Color = jg_.w_SlCol;
    e.cx = Real(1);
    e.cy = Real(2);
    e.cr = Real(3);
    e.he = Real(4);
    e.ka = Real(5);
    e.sa = Real(6);
    e.da = Real(7);
    if constexpr (requires { e.fl; }) {
        e.fl = Int(8);
    } else {
        e.ri = Real(8);
    }
    EndEntityRecord();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::SldC>(std::int32_t)
{
    ReadCircularSolid<JwwKind::SldC>();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::SldE>(std::int32_t)
{
    ReadCircularSolid<JwwKind::SldE>();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::SldO>(std::int32_t)
{
    ReadCircularSolid<JwwKind::SldO>();
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::SldG>(std::int32_t)
{
    ReadCircularSolid<JwwKind::SldG>();
}

// The solid records name the kind of their corner count; coinciding corners
// reduce the solid to fewer points.
template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Sld2>(std::int32_t corners)
{
    ReadSolid(corners);
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Sld3>(std::int32_t corners)
{
    ReadSolid(corners);
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Sld4>(std::int32_t corners)
{
    ReadSolid(corners);
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Line>(std::int32_t)
{
    // Token 0 is the first number here.
    const double x1 = Real(0);
    const double y1 = Real(1);
    const double x2 = Real(2);
    const double y2 = Real(3);
    if (jg_.w_DimFl) {
        // Inside a dimension the line waits for the dimension's text.
        jg_.GetCurAttr(jg_.EntSunLine.att);
        jg_.EntSunLine.CrvNo = 0;
        jg_.EntSunLine.x1 = x1;
        jg_.EntSunLine.y1 = y1;
        jg_.EntSunLine.x2 = x2;
        jg_.EntSunLine.y2 = y2;
    } else {
        TJwwEntLine& e = NewEntity<JwwKind::Line>(jg_);
        e.CrvNo = jg_.w_CrvFl ? jg_.w_CrvNo : 0;
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
    }
    // A curve runs on over the following coordinate lines and a dimension
    // stays open until its text, so only the per-entity state is cleared.
    jg_.w_Attr = 0;
    jg_.w_IPNo = 0;
}

void TJGdataInternals::TempFileReader::ReadTextFields(TJwwEntText& txt) const
{
    FillTextSettings(jg_, txt);
    txt.x1 = Real(1);
    txt.y1 = Real(2);
    txt.x2 = Real(3);
    txt.y2 = Real(4);
    txt.st.assign(Text(5));
}

template <>
void TJGdataInternals::TempFileReader::ReadEntity<JwwKind::Text>(std::int32_t no)
{
    if (no == kDimensionTextNo && jg_.w_DimFl) {
        // The text that closes a dimension: it joins the pending dimension line.
        TJwwEntDim& d = NewEntity<JwwKind::Dim>(jg_);
        d.lin.att = jg_.EntSunLine.att;
        d.lin.CrvNo = 0;
        d.lin.x1 = jg_.EntSunLine.x1;
        d.lin.y1 = jg_.EntSunLine.y1;
        d.lin.x2 = jg_.EntSunLine.x2;
        d.lin.y2 = jg_.EntSunLine.y2;
        jg_.GetCurAttr(d.txt.att);
        d.txt.no = kDimensionTextNo;
        ReadTextFields(d.txt);
    } else {
        TJwwEntText& t = NewEntity<JwwKind::Text>(jg_);
        t.no = no;
        ReadTextFields(t);
    }
    EndEntityRecord();
}

void TJGdataInternals::TempFileReader::ReadSolid(std::int32_t corners)
{
    double xy[8] = {};
    for (std::int32_t k = 0; k < 2 * corners; ++k) xy[k] = Real(k + 1);

    if (corners == 2) {
        StoreSolid(xy, 2);
    } else if (corners == 3) {
        // Three corners: a repeated neighbour reduces it to two points.
        if (SamePoint(xy, 0, 1)) {
            const double p[4] = {xy[0], xy[1], xy[4], xy[5]};
            StoreSolid(p, 2);
        } else if (SamePoint(xy, 1, 2)) {
            StoreSolid(xy, 2);
        } else {
            StoreSolid(xy, 3);
        }
    } else {
        // Four corners, reduced by the first rule that holds.
        auto pick = [&xy](std::initializer_list<int> which, double* out) {
            int i = 0;
            for (const int w : which) {
                out[i++] = xy[2 * w];
                out[i++] = xy[2 * w + 1];
            }
        };
        double p[6];
        if (SamePoint(xy, 0, 1) && SamePoint(xy, 0, 2)) {
            pick({0, 3}, p);
            StoreSolid(p, 2);
        } else if (SamePoint(xy, 1, 2) && SamePoint(xy, 1, 3)) {
            StoreSolid(xy, 2);
        } else if (SamePoint(xy, 0, 1) && SamePoint(xy, 2, 3)) {
            pick({0, 2}, p);
            StoreSolid(p, 2);
        } else if (SamePoint(xy, 3, 0) || SamePoint(xy, 3, 1) || SamePoint(xy, 3, 2)) {
            StoreSolid(xy, 3);
        } else if (SamePoint(xy, 2, 0) || SamePoint(xy, 2, 1)) {
            pick({0, 1, 3}, p);
            StoreSolid(p, 3);
        } else if (SamePoint(xy, 1, 0)) {
            pick({0, 2, 3}, p);
            StoreSolid(p, 3);
        } else {
            StoreSolid(xy, 4);
        }
    }
}

void TJGdataInternals::TempFileReader::StoreSolid(const double* xy, std::int32_t points)
{
    if (points == 2) {
        TJwwEntSld2& e = NewEntity<JwwKind::Sld2>(jg_);
        e.Color = jg_.w_SlCol;
        e.x1 = xy[0], e.y1 = xy[1], e.x2 = xy[2], e.y2 = xy[3];
    } else if (points == 3) {
        TJwwEntSld3& e = NewEntity<JwwKind::Sld3>(jg_);
        e.Color = jg_.w_SlCol;
        e.x1 = xy[0], e.y1 = xy[1], e.x2 = xy[2], e.y2 = xy[3], e.x3 = xy[4], e.y3 = xy[5];
    } else {
        TJwwEntSld4& e = NewEntity<JwwKind::Sld4>(jg_);
        e.Color = jg_.w_SlCol;
        e.x1 = xy[0], e.y1 = xy[1], e.x2 = xy[2], e.y2 = xy[3];
        e.x3 = xy[4], e.y3 = xy[5], e.x4 = xy[6], e.y4 = xy[7];
    }
    EndEntityRecord();
}

void TJGdataInternals::TempFileReader::EndEntityRecord()
{
    // Flags and a point number go with one entity; a curve or a dimension
    // ends at any entity other than a coordinate line.
    jg_.w_Attr = 0;
    jg_.w_IPNo = 0;
    jg_.w_CrvFl = false;
    jg_.w_DimFl = false;
}
