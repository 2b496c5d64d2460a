// Whether the text scanners use their SSE2 forms: RAMUS_HAVE_SSE2 is 1 or 0.
// g++ and clang say SSE2 with __SSE2__; Visual Studio never does, but every
// x64 processor has it (_M_X64, _M_AMD64). RAMUS_NO_SIMD asks for the
// portable forms, which give the same results.
#pragma once

#if !defined(RAMUS_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define RAMUS_HAVE_SSE2 1
#else
#define RAMUS_HAVE_SSE2 0
#endif
