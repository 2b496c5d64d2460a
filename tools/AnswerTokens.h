// The items of one line of a tool's answer, split as the host splits them:
// runs of characters between blanks and tabs; a double quote makes the rest
// of the line, blanks included, part of the item in which it stands (the
// quote itself is dropped). Shared by the drawing of an answer and its check.
#pragma once

#include "util/MyFunc.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace subhost {

class AnswerTokens {
public:
    static constexpr std::size_t kMaxItems = 16;  // more are counted, not kept

    explicit AnswerTokens(std::u16string_view line)
    {
        std::size_t i = 0;
        const std::size_t n = line.size();
        while (i < n) {
            while (i < n && (line[i] == u' ' || line[i] == u'\t')) ++i;
            if (i >= n) break;
            const std::size_t start = i;
            while (i < n && line[i] != u' ' && line[i] != u'\t' && line[i] != u'"') ++i;
            if (i < n && line[i] == u'"') {
                quoted_.assign(line.substr(start, i - start));
                quoted_.append(line.substr(i + 1));
                Push(quoted_);
                quotedItem_ = count_ - 1;
                return;
            }
            Push(line.substr(start, i - start));
        }
    }
    AnswerTokens(const AnswerTokens&) = delete;
    AnswerTokens& operator=(const AnswerTokens&) = delete;

    // All items of the line, also those beyond kMaxItems.
    std::size_t Count() const { return count_; }
    std::u16string_view operator[](std::size_t k) const
    {
        return k < count_ && k < kMaxItems ? item_[k] : std::u16string_view();
    }
    double Num(std::size_t k) const { return SToF((*this)[k]); }
    // The item that held the double quote, or Count() when none did.
    std::size_t QuotedItem() const { return quotedItem_ < count_ ? quotedItem_ : count_; }

private:
    void Push(std::u16string_view s)
    {
        if (count_ < kMaxItems) item_[count_] = s;
        ++count_;
    }

    std::array<std::u16string_view, kMaxItems> item_{};
    std::u16string quoted_;
    std::size_t count_ = 0;
    std::size_t quotedItem_ = static_cast<std::size_t>(-1);
};

// A number as the host writes one: optional sign, digits with at most one
// full stop (digits on at least one side), optional exponent.
inline bool IsNumberText(std::u16string_view s)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

}  // namespace subhost
