// What the temp-file reader's two tokenizers share, over UTF-16 code units
// (LineTokenizer) and over the bytes of a UTF-8 or ANSI line
// (ByteLineTokenizer): which code units are special, their masks a block at
// a time, and the splitting of a line at blanks and tabs up to the first
// other special unit. What a tokenizer does at that unit is its own.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "util/Simd.h"

#if RAMUS_HAVE_SSE2
#include <emmintrin.h>
#endif

// The functions are declared inline: g++ weighs a template without it as a
// function of its own and may call it from the tokenizers' loops.
namespace jww::token_split {

// The code units the tokenizers must look at: the control characters, the
// blank, the double quote and the equals sign. Everything else, DEL and
// every unit from 0x80 up (UTF-16 surrogates and the bytes of a multibyte
// character included), is ordinary.
template <class Unit>
constexpr bool IsSpecial(Unit c)
{
    const auto u = static_cast<std::make_unsigned_t<Unit>>(c);
    return u <= 0x20 || u == '"' || u == '=';
}

// Lines are classified a block of 16 bytes at a time (16 bytes or 8 UTF-16
// units): bit i of a block's mask is set when unit i is special.
template <class Unit>
inline constexpr std::ptrdiff_t kBlock = 16 / static_cast<std::ptrdiff_t>(sizeof(Unit));

// IsSpecial unit by unit, for `count` units (up to a block): the block cut
// short by the end of a short line, and the portable SpecialMask.
template <class Unit>
inline std::uint32_t MaskOf(const Unit* p, std::ptrdiff_t count)
{
    std::uint32_t mask = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (IsSpecial(p[i])) mask |= 1u << i;
    }
    return mask;
}

// IsSpecial for the whole block at p.
template <class Unit>
inline std::uint32_t SpecialMask(const Unit* p)
{
    static_assert(sizeof(Unit) == 1 || sizeof(Unit) == 2);
#if RAMUS_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Unsigned v <= 0x20: the saturating subtraction leaves nothing.
    if constexpr (sizeof(Unit) == 1) {
        const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(v, _mm_set1_epi8(0x20)), _mm_setzero_si128());
        const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
        const __m128i equals = _mm_cmpeq_epi8(v, _mm_set1_epi8('='));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(low, _mm_or_si128(quote, equals))));
    } else {
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x20)), _mm_setzero_si128());
        const __m128i quote = _mm_cmpeq_epi16(v, _mm_set1_epi16('"'));
        const __m128i equals = _mm_cmpeq_epi16(v, _mm_set1_epi16('='));
        // One bit per 16-bit lane: each lane is all ones or all zeros, so
        // packing it to a byte keeps its value.
        const __m128i lanes = _mm_or_si128(low, _mm_or_si128(quote, equals));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
    }
#else
    return MaskOf(p, kBlock<Unit>);
#endif
}

// The mask of the block at `block`, of the line [begin, end): a whole block,
// or the rest of a line cut short. A line of a block or more is read in
// whole blocks only: its last block is the line's last kBlock units, shifted
// past the ones that the block before has seen.
template <class Unit>
inline std::uint32_t BlockMask(const Unit* begin, const Unit* block, const Unit* end)
{
    constexpr std::ptrdiff_t kUnits = kBlock<Unit>;
    const std::ptrdiff_t rest = end - block;
    if (rest >= kUnits) return SpecialMask(block);
    if (end - begin >= kUnits) return SpecialMask(end - kUnits) >> (kUnits - rest);
    return MaskOf(block, rest);
}

// Where SplitAtBlanks ended.
template <class Unit>
struct Split {
    // The first special unit that is no blank or tab, or nullptr when none
    // ended the splitting (the line is split through, or the table is full).
    const Unit* stop;
    // At `stop`: where the current token began (it holds the units up to
    // `stop`, and may be empty).
    const Unit* run;
    // At `stop`: the tokens finished before the current one. Otherwise all
    // the line's tokens.
    std::int32_t count;
};

// Splits `line` into `tokens`: the runs of ordinary units between blanks
// and tabs, no empty ones, views into the line. Only the special units are
// visited, a block's mask at a time. The splitting ends at the first
// special unit that is no blank or tab, or when the table is full (the rest
// of the line is then ignored). A line split through ends in the run after
// its last separator, which is empty after a separator that ended a token;
// a line without tokens has one, empty.
template <class Unit, std::size_t kMaxTokens>
inline Split<Unit> SplitAtBlanks(std::basic_string_view<Unit> line,
                                 std::array<std::basic_string_view<Unit>, kMaxTokens>& tokens)
{
    static_assert(kMaxTokens > 0);
    const Unit* const begin = line.data();
    const Unit* const end = begin + line.size();
    const Unit* run = begin;  // where the current token began
    std::size_t n = 0;        // tokens finished; token n is the current one
    for (const Unit* block = begin; block < end; block += kBlock<Unit>) {
        for (std::uint32_t mask = BlockMask(begin, block, end); mask != 0; mask &= mask - 1) {
            const Unit* const sep = block + std::countr_zero(mask);
            if (*sep != ' ' && *sep != '\t') return {sep, run, static_cast<std::int32_t>(n)};
            if (sep != run) {  // no empty tokens
                tokens[n++] = {run, static_cast<std::size_t>(sep - run)};
                if (n == kMaxTokens) return {nullptr, run, static_cast<std::int32_t>(n)};
            }
            run = sep + 1;
        }
    }
    tokens[n++] = {run, static_cast<std::size_t>(end - run)};
    return {nullptr, run, static_cast<std::int32_t>(n)};
}

}  // namespace jww::token_split
