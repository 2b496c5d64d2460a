// The default text of a dimension: the length of its line.
#include "jww/DimText.h"

#include "internal/ValueRules.h"
#include "util/MyFunc.h"

#include <cmath>

double DimLineLength(double lx1, double ly1, double lx2, double ly2)
{
    const double d = PtDist(lx1, ly1, lx2, ly2);
    // The rounding runs in extended precision (x86: 64-bit mantissa), so that
    // the quotient keeps the digits below the tenth decimal that decide it;
    // only the rounded value goes back to double.
    constexpr long double kStep = 1e-10L;
    const long double v = std::trunc(static_cast<long double>(d) / kStep + 0.5L) * kStep;
    return static_cast<double>(v);
}

std::u16string jww::DimLengthText(double lx1, double ly1, double lx2, double ly2)
{
    return FToS(DimLineLength(lx1, ly1, lx2, ly2));
}
