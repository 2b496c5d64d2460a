// Sine, cosine and the direction angle computed with IEEE basic operations
// only (+, -, *, / and conversions, in long double), without any library
// transcendental. The same inputs give the same bits wherever long double is
// the 80-bit extended format (x86-64 Linux and mingw-w64 Windows alike), so
// the numbers a tool writes do not depend on the platform's maths library.
// (Both runtimes leave the x87 precision control at 64 bits; code that set
// it to 53 bits would change the last bits. Where long double is plain
// double the same code still runs, less accurately.)
//
// Results are within 0.51 ulp of the exact values: the core is accurate to
// about 2^-62 and is rounded once to double, so it agrees with a correctly
// rounded function except when the exact value lies within about 2^-10 ulp
// of a half-way point.
#pragma once

namespace ramus {

// sin(x) and cos(x) of one argument, sharing its reduction. NaN for an
// infinite or NaN argument.
void PortableSinCos(double x, double& sine, double& cosine);
double PortableSin(double x);
double PortableCos(double x);

// atan2(y, x) in extended precision, in [-pi, pi], with the signed zeros and
// infinities of the usual atan2; accurate to about 2^-62 relative.
long double PortableAtan2Extended(double y, double x);

}  // namespace ramus
