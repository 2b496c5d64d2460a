// The temp-file reader's tokenizer over bytes: the splitting at blanks and
// tabs that it shares with LineTokenizer (TokenSplit.h), the tokens left
// where they are in the line, and what it does where that splitting stops.
#include "internal/ByteLineTokenizer.h"

#include "internal/TokenSplit.h"
#include "util/TextFile.h"

#include <cstdint>

namespace {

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
    const jww::token_split::Split<char> split = jww::token_split::SplitAtBlanks(line, tokens_);
    if (split.stop == nullptr) {
        count_ = split.count;
        return true;
    }
    const char c = *split.stop;
    if (c != '"' && c != '=') return false;  // a control character, which is dropped
    StopSplitting(split.stop, line.data() + line.size(), split.run, split.count);
    return count_ > 0;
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
    // Decoded in place, a text would keep room for one unit per byte: about
    // twice what a Japanese text in CP932 needs, three times in UTF-8.
    ramus::DecodeAsInto(Bytes(k), encoding_, decoded_);
    return decoded_;
}

std::u16string ByteLineTokenizer::Decode(std::string_view bytes) const
{
    return ramus::DecodeAs(bytes, encoding_);
}
