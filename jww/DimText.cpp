// The default text of a dimension: the length of its line.
#include "jww/DimText.h"

#include "internal/ValueRules.h"
#include "util/DoubleDouble.h"
#include "util/MyFunc.h"

#include <cmath>

namespace {

// From here up the spacing of doubles is at least 2^-33, above 1e-10, so the
// multiple of 1e-10 nearest to d (within 0.5e-10) rounds back to d itself;
// below it the count d * 1e10 stays under 2^53, exact in one double.
constexpr double kRoundingLimit = 0x1p19;

}  // namespace

// d brought to the nearest multiple of 1e-10, halves going up, exactly: the
// count n = floor(d * 1e10 + 0.5) is found from the exact product d * 1e10
// (an error-free pair), and n / 1e10 is one correctly rounded division. So
// the result is the double nearest to the decimal n * 1e-10, on every
// platform.
double DimLineLength(double lx1, double ly1, double lx2, double ly2)
{
    namespace dd = ramus::dd;
    const double d = PtDist(lx1, ly1, lx2, ly2);
    if (!(d < kRoundingLimit)) return d;  // also infinity and NaN
    constexpr double kPerStep = 1e10;     // exact in double
    const ramus::DoubleDouble scaled = dd::TwoProd(d, kPerStep);
    const double whole = std::floor(scaled.hi);
    // The rest, scaled - whole, exactly as a pair: in [-1/2, 3/2), so the
    // count is whole or whole + 1.
    const ramus::DoubleDouble rest = dd::TwoSum(scaled.hi - whole, scaled.lo);
    const bool up = rest.hi > 0.5 || (rest.hi == 0.5 && rest.lo >= 0);
    return (whole + (up ? 1.0 : 0.0)) / kPerStep;
}

std::u16string jww::DimLengthText(double lx1, double ly1, double lx2, double ly2)
{
    return FToS(DimLineLength(lx1, ly1, lx2, ly2));
}
