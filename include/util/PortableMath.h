// Sine, cosine and the direction angle computed with IEEE basic operations
// on double only (+, -, *, / and conversions), without any library
// transcendental and without long double: values carried to about 106 bits
// as the unevaluated sum of two doubles. The same inputs give the same bits
// on every platform whose double is IEEE binary64 evaluated without excess
// precision, in the default round-to-nearest mode (the library checks the
// format when it is compiled): whatever the long double format, the maths
// library, or the compiler (the library is built without contraction of
// a*b+c into fused multiply-adds; with MSVC /fp:precise, its default,
// without /fp:contract).
//
// The sine and cosine are within 2^-90 relative of the exact values before
// their one rounding to double, so they agree with the correctly rounded
// function except when the exact value lies within about 2^-37 ulp of a
// half-way point between two doubles (none of the sines and cosines of 4
// million random arguments checked against MPFR).
#pragma once

namespace ramus {

// A value as the unevaluated sum hi + lo, with hi the double nearest to the
// sum (|lo| at most half a unit in the last place of hi): hi alone is the
// value rounded to double.
struct DoubleDouble {
    double hi;
    double lo;
};

// sin(x) and cos(x) of one argument, sharing its reduction. NaN for an
// infinite or NaN argument.
void PortableSinCos(double x, double& sine, double& cosine);
double PortableSin(double x);
double PortableCos(double x);

// atan2(y, x) in [-pi, pi] as a double-double, with the signed zeros and
// infinities of the usual atan2, NaN in both parts when y or x is NaN.
// Accurate to 2^-86 relative, except that an angle whose magnitude is below
// about 2^-600 (|y| tiny against |x|) may come as the correctly rounded
// quotient |y/x| with a zero low part (which covers the subnormal ones).
DoubleDouble PortableAtan2Extended(double y, double x);

}  // namespace ramus
