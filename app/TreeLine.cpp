#include "app/TreeLine.h"

#include "util/MyFunc.h"
#include "util/PortableMath.h"

#include <cmath>
#include <numbers>

void DrawTreeLine(TJGdata& jg, const TreeParams& params)
{
    // A point the host did not supply reads as (0, 0).
    const TJwwIndPoint& p1 = jg.IPoints[1];
    const TJwwIndPoint& p2 = jg.IPoints[2];

    const double length =
        (params.lengthRule != 0) ? params.firstLength : PtDist(p1.x, p1.y, p2.x, p2.y) / params.levels;
    const double theta = VecAngle(p2.x - p1.x, p2.y - p1.y);

    // The tree is drawn with the host's current attributes (mode 0: the
    // host's own numbers).
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Col(jg.CurCol, 0);
    jg.S_Ltp(jg.CurLtp, 0);
    jg.S_Wid(jg.CurWid);

    // The portable sine and cosine give the same coordinates on every
    // platform, whatever its maths library.
    double sn = 0, cs = 0;
    ramus::PortableSinCos(theta, sn, cs);
    const double ex = p1.x + length * cs;
    const double ey = p1.y + length * sn;
    jg.S_Line(p1.x, p1.y, ex, ey);

    const double beta = (params.halfAngle / 180.0) * std::numbers::pi;
    Line2(jg, 2, params.levels, params.ratio, ex, ey, length * params.ratio, theta, beta);
}

void Line2(TJGdata& jg, std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a, double b)
{
    if (n < id) return;
    double sinPlus = 0, cosPlus = 0, sinMinus = 0, cosMinus = 0;
    ramus::PortableSinCos(a + b, sinPlus, cosPlus);
    ramus::PortableSinCos(a - b, sinMinus, cosMinus);
    const double ax = x + l * cosPlus;
    const double ay = y + l * sinPlus;
    const double bx = x + l * cosMinus;
    const double by = y + l * sinMinus;
    // Both branch lines of the node first, then the subtree of each.
    jg.S_Line(x, y, ax, ay);
    jg.S_Line(x, y, bx, by);
    Line2(jg, id + 1, n, s, ax, ay, l * s, a + b, b);
    Line2(jg, id + 1, n, s, bx, by, l * s, a - b, b);
}
