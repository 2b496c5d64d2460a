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

    std::int32_t Count() const { return count_; }
    std::u16string_view Tok(std::int32_t k) const  // token k; empty from Count() on
    {
        if (k < 0 || k >= count_) return {};
        return tokens_[static_cast<std::size_t>(k)];
    }

private:
    bool TokenizePlainLine(std::u16string_view line);   // false when the line needs copying
    void TokenizeCopiedLine(std::u16string_view line);  // any line

    std::vector<char16_t> chars_;
    std::array<std::u16string_view, kMaxTokens> tokens_{};
    std::int32_t count_ = 0;
};
