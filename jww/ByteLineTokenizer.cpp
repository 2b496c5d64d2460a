// The temp-file reader's tokenizer over bytes: the separators found sixteen
// bytes at a time, the tokens left where they are in the line.
#include "jww/internal/ByteLineTokenizer.h"

#include "util/internal/TextFileBlocks.h"

#include <bit>
#include <cstdint>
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

// Lines are classified sixteen bytes at a time: bit i of a mask is set when
// byte i is special. MaskOf tests byte by byte, for a line shorter than that.
constexpr std::ptrdiff_t kBlock = 16;

std::uint32_t MaskOf(const char* p, std::ptrdiff_t count)
{
    std::uint32_t mask = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (IsSpecial(static_cast<unsigned char>(p[i]))) mask |= 1u << i;
    }
    return mask;
}

// IsSpecial for the kBlock bytes at p.
std::uint32_t SpecialMask(const char* p)
{
#if defined(__SSE2__) && !defined(RAMUS_NO_SIMD)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Unsigned v <= 0x20: the saturating subtraction leaves nothing.
    const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(' ')), _mm_setzero_si128());
    const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
    const __m128i equals = _mm_cmpeq_epi8(v, _mm_set1_epi8('='));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(low, _mm_or_si128(quote, equals))));
#else
    return MaskOf(p, kBlock);
#endif
}

bool HasControl(std::string_view s)  // below 0x20, tabs included
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}

}  // namespace

ByteLineTokenizer::Result ByteLineTokenizer::Tokenize(std::string_view line)
{
    if (!Split(line)) return Result::WidePath;
    const std::string_view t0 = tokens_[0];
    if (t0.empty()) return Result::Ignored;
    // Token 0 widened, unless it holds a byte from 0x80 up or an equals sign.
    if (keywordRoom_.size() < t0.size()) keywordRoom_.resize(t0.size());
    char16_t* const out = keywordRoom_.data();
    for (std::size_t i = 0; i < t0.size(); ++i) {
        const auto c = static_cast<unsigned char>(t0[i]);
        if (c >= 0x80 || c == '=') return Result::WidePath;
        out[i] = c;
    }
    keyword_ = {out, t0.size()};
    return Result::Tokens;
}

bool ByteLineTokenizer::Split(std::string_view line)
{
    // Tokens are the runs of ordinary bytes between blanks and tabs, so only
    // the special bytes are visited, a block's mask at a time.
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* run = begin;  // where the current token began
    std::int32_t n = 0;       // tokens finished; token n is the current one
    for (const char* block = begin; block < end; block += kBlock) {
        std::uint32_t mask;
        const std::ptrdiff_t rest = end - block;
        if (rest >= kBlock) {
            mask = SpecialMask(block);
        } else if (end - begin >= kBlock) {
            // The line's last kBlock bytes; the ones before `block` were seen.
            mask = SpecialMask(end - kBlock) >> (kBlock - rest);
        } else {
            mask = MaskOf(block, rest);
        }
        for (; mask != 0; mask &= mask - 1) {
            const char* const sep = block + std::countr_zero(mask);
            const char c = *sep;
            if (c == ' ' || c == '\t') {
                if (sep != run) {  // no empty tokens
                    tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(sep - run)};
                    if (n == kMaxTokens) {  // the table is full: the rest of the line is ignored
                        count_ = n;
                        return true;
                    }
                }
                run = sep + 1;
                continue;
            }
            if (c != '"' && c != '=') return false;  // a control character, which is dropped
            StopSplitting(sep, end, run, n);
            return count_ > 0;
        }
    }
    // The last run is the last token; empty after a separator that ended a
    // token, or when the line holds no token.
    tokens_[static_cast<std::size_t>(n++)] = {run, static_cast<std::size_t>(end - run)};
    count_ = n;
    return true;
}

void ByteLineTokenizer::StopSplitting(const char* sep, const char* end, const char* run, std::int32_t n)
{
    // The rest of the line belongs to the current token, without its tabs
    // and control characters: a line that has any goes the wide way
    // (count_ 0).
    count_ = 0;
    const std::string_view rest(sep + 1, static_cast<std::size_t>(end - sep - 1));
    if (HasControl(rest)) return;
    std::string_view token;
    if (*sep == '=') {
        token = {run, static_cast<std::size_t>(end - run)};  // the sign stays
    } else if (sep == run) {
        token = rest;  // the quote is dropped
    } else {
        // A quote inside a token: what stood before it and the rest, joined.
        if (static_cast<unsigned char>(sep[-1]) >= 0x80) return;
        joined_.assign(run, sep);
        joined_.insert(joined_.end(), rest.begin(), rest.end());
        token = {joined_.data(), joined_.size()};
    }
    tokens_[static_cast<std::size_t>(n++)] = token;
    count_ = n;
}

std::u16string ByteLineTokenizer::Text(std::int32_t k) const
{
    return Decode(Bytes(k));
}

std::u16string ByteLineTokenizer::Decode(std::string_view bytes) const
{
    return ramus::text_detail::DecodeBytes(bytes, encoding_);
}
