// TJGdata: the commands of points, marks, circles, arcs, texts, dimensions
// and solids.
//
// Every command tests its geometry first and writes nothing at all for a
// degenerate entity; otherwise it appends one line (three for a dimension):
// a keyword, then the values one blank apart.
#include "jww/JwwGaibu.h"

#include "jww/HostRecords.h"

#include "internal/CommandText.h"
#include "internal/TextKeywords.h"
#include "internal/ValueRules.h"
#include "jww/DimText.h"
#include "util/MyFunc.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// keyword v1 v2 ... : the values one blank apart, after the keyword and a
// blank (a segment line has no keyword and no blank before its first value).
std::u16string Command(std::u16string_view keyword, std::initializer_list<double> values)
{
    std::u16string line;
    line.reserve(keyword.size() + 1 + values.size() * 24 + 12);
    line.append(keyword);
    if (!keyword.empty()) line.push_back(u' ');
    bool first = true;
    for (double v : values) {
        if (!first) line.push_back(u' ');
        first = false;
        ramus::AppendFToS(line, v);
    }
    return line;
}

void AppendInt(std::u16string& line, std::int32_t n)
{
    line.push_back(u' ');
    ramus::AppendIToS(line, n);
}

// The text part: a blank and a double quote, after which the host reads the
// rest of the line, blanks included, as the text.
void AppendTextPart(std::u16string& line, std::u16string_view text)
{
    line.append(u" \"");
    AppendSingleLineText(line, text);
}

// The keyword of a text's prefix number; 0 for one outside 1..9.
std::u16string_view TextPrefix(std::int32_t no)
{
    return (no >= 1 && no <= 9) ? kTextKeywords[no] : kTextKeywords[0];
}

}  // namespace

void TJGdata::S_Ten(double x, double y)
{
    if (!AllFinite(x, y)) return;
    SendMem(Command(JwwKeyword::Point, {x, y}));
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, std::int32_t cod)
{
    if (!AllFinite(x, y, bai, ang)) return;
    if (NearZero(bai)) bai = 1.0;
    cod = MarkCode(cod);
    std::u16string line = Command(JwwKeyword::Point, {x, y, bai, ang});
    AppendInt(line, cod);
    SendMem(std::move(line));
}

void TJGdata::S_Circle(double x, double y, double r)
{
    if (!RealRadius(r) || !AllFinite(x, y, r)) return;
    SendMem(Command(JwwKeyword::Circle, {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka)
{
    if (!RealRadius(r) || NearZero(h) || !AllFinite(x, y, r, sa, ea, h, ka)) return;
    SendMem(Command(JwwKeyword::Circle, {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(std::int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m)
{
    if (NearZero(x2) && NearZero(y2)) return;
    if (!AllFinite(x1, y1, x2, y2)) return;
    if (!HasVisibleText(m)) return;
    std::u16string line;
    line.reserve(3 + 4 * 24 + 2 + m.size());
    line.append(TextPrefix(no));
    line.push_back(u' ');
    ramus::AppendFToS(line, x1);
    line.push_back(u' ');
    ramus::AppendFToS(line, y1);
    line.push_back(u' ');
    ramus::AppendFToS(line, x2);
    line.push_back(u' ');
    ramus::AppendFToS(line, y2);
    AppendTextPart(line, m);
    SendMem(std::move(line));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const std::u16string& m)
{
    if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
    if (NearZero(tx2) && NearZero(ty2)) return;
    if (!AllFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2)) return;
    const bool ownText = HasVisibleText(m);
    // A line too long for its length to be a number has no default text.
    if (!ownText && !std::isfinite(DimLineLength(lx1, ly1, lx2, ly2))) return;
    const std::u16string text = ownText ? m : jww::DimLengthText(lx1, ly1, lx2, ly2);

    // "msg" announces a dimension: the next segment line is its line and the
    // following "cs" text its text.
    SendMem(std::u16string(JwwKeyword::DimensionStart));
    SendMem(Command(JwwKeyword::CoordinateLine, {lx1, ly1, lx2, ly2}));
    std::u16string line = Command(kTextKeywords[kDimensionTextNo], {tx1, ty1, tx2, ty2});
    AppendTextPart(line, text);
    SendMem(std::move(line));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2)
{
    if (PointsCoincide(x1, y1, x2, y2) || !AllFinite(x1, y1, x2, y2)) return;
    SendMem(Command(JwwKeyword::Solid, {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (PointsCoincide(x1, y1, x2, y2) || PointsCoincide(x2, y2, x3, y3) || PointsCoincide(x3, y3, x1, y1)) return;
    if (!AllFinite(x1, y1, x2, y2, x3, y3)) return;
    SendMem(Command(JwwKeyword::Solid, {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const QuadCorners c = QuadSolidCorners(x1, y1, x2, y2, x3, y3, x4, y4);
    if (c.count == 0) return;
    if (c.count == 3) {
        const double x[4] = {x1, x2, x3, x4};
        const double y[4] = {y1, y2, y3, y4};
        const auto [a, b, d] = c.which;
        return S_Solid3(x[a], y[a], x[b], y[b], x[d], y[d]);
    }
    if (!AllFinite(x1, y1, x2, y2, x3, y3, x4, y4)) return;
    SendMem(Command(JwwKeyword::Solid, {x1, y1, x2, y2, x3, y3, x4, y4}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, std::int32_t cod)
{
    if (!RealRadius(r) || NearZero(h)) return;
    if (!AcceptedSolidCCode(cod) || !AllFinite(x, y, r, h, ka, sa, da)) return;
    std::u16string line = Command(JwwKeyword::SolidC, {x, y, r, h, ka, sa, da});
    AppendInt(line, cod);
    SendMem(std::move(line));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, std::int32_t cod)
{
    if (!RealRadius(r) || NearZero(h)) return;
    if (!AcceptedSolidDCode(cod) || !AllFinite(x, y, r, h, ka, sa, da)) return;
    std::u16string line = Command(JwwKeyword::SolidE, {x, y, r, h, ka, sa, da});
    AppendInt(line, cod);
    SendMem(std::move(line));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri)
{
    if (!IsRing(r, ri, h) || !AllFinite(x, y, r, h, ka, sa, da, ri)) return;
    SendMem(Command(JwwKeyword::SolidO, {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri)
{
    if (!IsRing(r, ri, h) || !AllFinite(x, y, r, h, ka, sa, da, ri)) return;
    SendMem(Command(JwwKeyword::SolidG, {x, y, r, h, ka, sa, da, ri}));
}
