// Block copies of ASCII runs between bytes and UTF-16 code units, shared by
// the text codecs (private to the utilities, not installed). The host's
// files are mostly ASCII: every codec copies ASCII runs with these and does
// per-character work only for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "util/Simd.h"

#if RAMUS_HAVE_SSE2
#include <emmintrin.h>
#endif

namespace ramus::text_detail {

inline constexpr char16_t kReplacement = u'\uFFFD';

inline bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Copies the leading ASCII bytes of [p, end) to `o` as code units, eight at
// a time, and moves both past them. Local copies keep the compiler free of
// aliasing doubts, so the block copy becomes a few vector instructions.
inline void WidenAscii(const unsigned char*& p, const unsigned char* end, char16_t*& o)
{
#if RAMUS_HAVE_SSE2
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(v) != 0) break;  // a byte with its top bit set
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
        p += 16;
        o += 16;
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) break;
        unsigned char b[8];
        std::memcpy(b, p, 8);
        char16_t w[8];
        for (int k = 0; k < 8; ++k) w[k] = b[k];
        std::memcpy(o, w, sizeof w);
        p += 8;
        o += 8;
    }
    while (p < end && *p < 0x80) *o++ = *p++;
}

// Copies the leading code units of [p, end) below U+0080 to `o` as bytes,
// eight at a time, and moves both past them.
inline void NarrowAscii(const char16_t*& p, const char16_t* end, char*& o)
{
#if RAMUS_HAVE_SSE2
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    // Narrows the 16 units at q to the 16 bytes at d; false (nothing
    // written) when one of them is not ASCII.
    auto block = [&](const char16_t* q, char* d) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 8));
        const __m128i bits = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(bits, zero)) != 0xFFFF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
        return true;
    };
    const char16_t* const start = p;
    while (end - p >= 16 && block(p, o)) {
        p += 16;
        o += 16;
    }
    // A short rest after at least one block: the last 16 units, overlapping
    // units already narrowed (which are written again with the same bytes).
    const std::ptrdiff_t rest = end - p;
    if (rest > 0 && rest < 16 && p - start >= 16 - rest && block(end - 16, o + rest - 16)) {
        p = end;
        o += rest;
        return;
    }
#endif
    while (end - p >= 8) {
        char16_t u[8];
        std::memcpy(u, p, sizeof u);
        std::uint64_t w0, w1;
        std::memcpy(&w0, u, 8);
        std::memcpy(&w1, u + 4, 8);
        if ((w0 | w1) & 0xFF80FF80FF80FF80ull) break;
        char c[8];
        for (int k = 0; k < 8; ++k) c[k] = static_cast<char>(u[k]);
        std::memcpy(o, c, sizeof c);
        p += 8;
        o += 8;
    }
    while (p < end && *p < 0x80) *o++ = static_cast<char>(*p++);
}

}  // namespace ramus::text_detail
