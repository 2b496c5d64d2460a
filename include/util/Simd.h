// Whether the text scanners of both libraries (the text layer's ASCII runs,
// the temp-file reader's tokenizers) use their SSE2 forms: RAMUS_HAVE_SSE2
// is 1 or 0, decided here once for both. g++ and clang say SSE2 with
// __SSE2__; Visual Studio never does, but every x64 processor has it
// (_M_X64, _M_AMD64). RAMUS_NO_SIMD (the build option of that name) asks
// for the portable forms, which give the same results. No other installed
// header depends on it.
#pragma once

#if !defined(RAMUS_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define RAMUS_HAVE_SSE2 1
#else
#define RAMUS_HAVE_SSE2 0
#endif
