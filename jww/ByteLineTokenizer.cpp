// The temp-file reader's tokenizer over bytes: the separators found sixteen
// bytes at a time, the tokens left where they are in the line.
#include "jww/internal/ByteLineTokenizer.h"

#include "util/internal/TextFileBlocks.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
#include <emmintrin.h>
#endif

namespace {

// The bytes the tokenizer must look at: control characters, the blank, the
// double quote and the equals sign.
constexpr bool IsSpecial(unsigned char c)
{
    return c <= ' ' || c == '"' || c == '=';
}

// The first special byte at or after p, or end.
const char* FindSpecial(const char* p, const char* end)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned v <= 0x20: the saturating subtraction leaves nothing.
        const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(v, blank), zero);
        const __m128i hit = _mm_or_si128(low, _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
    }
#endif
    while (p < end && !IsSpecial(static_cast<unsigned char>(*p))) ++p;
    return p;
}

bool HasControl(std::string_view s)  // below 0x20, tabs included
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}

bool IsAscii(std::string_view s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

ByteLineTokenizer::Result ByteLineTokenizer::Tokenize(std::string_view line)
{
    if (!Split(line)) return Result::WidePath;
    const std::string_view t0 = tokens_[0];
    if (t0.empty()) return Result::Ignored;
    if (!IsAscii(t0) || t0.find('=') != std::string_view::npos) return Result::WidePath;
    keyword_.assign(t0.begin(), t0.end());
    return Result::Tokens;
}

bool ByteLineTokenizer::Split(std::string_view line)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* run = p;  // where the current token began
    std::int32_t n = 0;   // tokens finished; token n is the current one
    for (;;) {
        const char* const sep = FindSpecial(p, end);
        if (sep == end) break;
        const char c = *sep;
        if (c == ' ' || c == '\t') {
            if (sep != run) {  // no empty tokens
                tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(sep - run)};
                if (n == kMaxTokens) {  // the table is full: the rest of the line is ignored
                    count_ = n;
                    return true;
                }
            }
            run = p = sep + 1;
            continue;
        }
        if (c != '"' && c != '=') return false;  // a control character, which is dropped
        // The splitting stops: the rest of the line belongs to the current
        // token, without its tabs and control characters.
        const std::string_view rest(sep + 1, static_cast<std::size_t>(end - sep - 1));
        if (HasControl(rest)) return false;
        std::string_view token;
        if (c == '=') {
            token = {run, static_cast<std::size_t>(end - run)};  // the sign stays
        } else if (sep == run) {
            token = rest;  // the quote is dropped
        } else {
            // A quote inside a token: what stood before it and the rest, joined.
            if (static_cast<unsigned char>(sep[-1]) >= 0x80) return false;
            joined_.assign(run, sep);
            joined_.insert(joined_.end(), rest.begin(), rest.end());
            token = {joined_.data(), joined_.size()};
        }
        tokens_[static_cast<std::size_t>(n++)] = token;
        count_ = n;
        return true;
    }
    // The last run is the last token; empty after a separator that ended a
    // token, or when the line holds no token.
    tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(end - run)};
    count_ = n;
    return true;
}

std::u16string ByteLineTokenizer::Text(std::int32_t k) const
{
    return Decode(Bytes(k));
}

std::u16string ByteLineTokenizer::Decode(std::string_view bytes) const
{
    return text_detail::DecodeBytes(bytes, encoding_);
}
