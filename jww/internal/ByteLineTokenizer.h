// The temp-file reader's tokenizer over the bytes of a line, in the file's
// encoding (UTF-8 or the ANSI code page), with LineTokenizer's rules.
//
// Blanks, tabs, quotes, equals signs and line breaks are all below 0x40, and
// no byte of a UTF-8 or CP932 character after its first is below 0x40: these
// bytes stand for themselves wherever they occur. So a line is split as bytes
// and each token decodes to exactly the text that LineTokenizer gives for the
// decoded line. Numbers are read from the bytes; only the tokens kept as text
// are decoded. Lines where dropping a character could join the bytes around
// it into another character, or whose keyword is not ASCII, are left to
// LineTokenizer: a control character other than a tab, a tab after the
// splitting stopped, a quote right after a non-ASCII byte, and a token 0
// with an equals sign (the drawing file's name) or a byte from 0x80 up.
#pragma once

#include "LineTokenizer.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ByteLineTokenizer {
public:
    static constexpr std::int32_t kMaxTokens = LineTokenizer::kMaxTokens;

    enum class Result {
        Ignored,   // token 0 is empty: the line is ignored
        Tokens,    // split here
        WidePath,  // to be decoded and split by LineTokenizer
    };

    explicit ByteLineTokenizer(ramus::TextEncoding encoding) : encoding_(encoding) {}

    Result Tokenize(std::string_view line);

    std::int32_t Count() const { return count_; }
    // Token k's bytes; empty from Count() on.
    std::string_view Bytes(std::int32_t k) const
    {
        if (k < 0 || k >= count_) return {};
        return tokens_[static_cast<std::size_t>(k)];
    }
    // Token k read as a number (SToF, SToI over its bytes).
    double Real(std::int32_t k) const { return SToF(Bytes(k)); }
    std::int32_t Int(std::int32_t k) const { return SToI(Bytes(k)); }
    // Token 0, which is ASCII here, as UTF-16 code units.
    std::u16string_view Keyword() const { return keyword_; }
    // Token k decoded, in a string of its own length (the decoding takes
    // place in a buffer kept from token to token).
    std::u16string Text(std::int32_t k) const;
    // The line decoded, for LineTokenizer.
    std::u16string Decode(std::string_view bytes) const;

private:
    bool Split(std::string_view line);  // false: the wide path
    // After a quote or an equals sign at `sep`: the current token n, begun
    // at `run`, takes the rest of the line (count_ 0: the wide path).
    void StopSplitting(const char* sep, const char* end, const char* run, std::int32_t n);

    ramus::TextEncoding encoding_;
    std::vector<char> joined_;           // a token that a quote inside it joined
    std::vector<char16_t> keywordRoom_;  // token 0 widened
    mutable std::u16string decoded_;     // Text's buffer
    std::u16string_view keyword_;
    std::array<std::string_view, kMaxTokens> tokens_{};
    std::int32_t count_ = 0;
};
