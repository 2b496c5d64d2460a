// The tokenizer of the temp-file reader: splits one line into its tokens.
//
// Tokens are separated by blanks and tabs; a double quote ends the splitting
// and is dropped, an equals sign ends it and stays, and the rest of the line
// then belongs to the current token; other control characters are dropped.
// A line of plain tokens between blanks and tabs is not copied: its tokens
// are views into the line. Any other line is copied, without the characters
// it drops, into a buffer that is reused from line to line. Either way the
// tokens are valid until the next line is tokenized.
#pragma once

#include "util/MyFunc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class LineTokenizer {
public:
    // At most this many tokens; the rest of a longer line is ignored.
    static constexpr std::int32_t kMaxTokens = 400;

    // `scratchChars`: room made at once in the copying buffer.
    explicit LineTokenizer(std::size_t scratchChars = 0) : chars_(scratchChars) {}

    // Splits `line`; false when token 0 is empty (the line is then ignored).
    bool Tokenize(std::u16string_view line);

    // What the record readers see of a line: the token count, token k as
    // text, as a real (SToF) or as an integer (SToI), and token 0, the
    // keyword. A token from Count() on is empty (and reads as 0).
    std::int32_t Count() const { return count_; }
    std::u16string_view Text(std::int32_t k) const
    {
        if (k < 0 || k >= count_) return {};
        return tokens_[static_cast<std::size_t>(k)];
    }
    double Real(std::int32_t k) const { return SToF(Text(k)); }
    std::int32_t Int(std::int32_t k) const { return SToI(Text(k)); }
    std::u16string_view Keyword() const { return tokens_[0]; }

private:
    bool TokenizePlainLine(std::u16string_view line);   // false when the line needs copying
    void TokenizeCopiedLine(std::u16string_view line);  // any line

    std::vector<char16_t> chars_;
    std::array<std::u16string_view, kMaxTokens> tokens_{};
    std::int32_t count_ = 0;
};
