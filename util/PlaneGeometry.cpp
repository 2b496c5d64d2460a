// Plane geometry shared by the tree generator, the reader and the writers.
#include "internal/PortableMathTables.h"
#include "util/DoubleDouble.h"
#include "util/MyFunc.h"
#include "util/PortableMath.h"

#include <cmath>

// The whole angle runs in double-double and is rounded to double once: the
// atan2, the test against zero and the full turn added to negative angles,
// which is this decimal constant and not 2*pi to full precision. Only basic
// operations on double are used, so the result is the same on every
// platform.
double VecAngle(double dx, double dy)
{
    namespace dd = ramus::dd;
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0.0;
    const ramus::DoubleDouble a = ramus::PortableAtan2Extended(dy, dx);
    constexpr double kSame = 1e-10;  // SameVal's tolerance, tested before rounding
    if (dd::AtMost(a, kSame) && dd::AtMost(dd::Neg(a), kSame)) return 0.0;
    if (a.hi < 0) return dd::Add(a, ramus::portable_math_tables::kVecAngleTurn).hi;
    return a.hi;
}

double PtDist(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

bool SameVal(double a, double b)
{
    return std::fabs(a - b) <= 1e-10;
}
