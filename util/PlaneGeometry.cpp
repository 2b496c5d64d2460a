// Plane geometry shared by the tree generator, the reader and the writers.
#include "util/MyFunc.h"

#include <cmath>

// The full turn added to negative angles is this decimal constant, not 2*pi
// to full precision; the addition runs in extended precision where long
// double has it (x86), which decides the last bit of the result.
double VecAngle(double dx, double dy)
{
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0.0;
    const double a = std::atan2(dy, dx);
    if (SameVal(a, 0.0)) return 0.0;
    if (a < 0) return static_cast<double>(static_cast<long double>(a) + 6.28318530717958L);
    return a;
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
