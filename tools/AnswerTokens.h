// The items of one line of a tool's answer, split as the host splits them.
// Blanks and tabs separate items; a separator after the last item opens one
// more, empty item, and that item counts ("ci 0 0 5 " has five). A double
// quote makes the rest of the line, blanks included, part of the item in
// which it stands (the quote itself is dropped); an equals sign does the
// same but stays. Control characters are dropped, and so are tabs after the
// splitting has stopped. A line whose first item is empty is no command.
// Shared by the drawing of an answer and its check.
#pragma once

#include "util/MyFunc.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace subhost {

class AnswerTokens {
public:
    static constexpr std::size_t kMaxItems = 16;    // more are counted, not kept
    static constexpr std::size_t kMaxTokens = 400;  // the host's token table: a longer line is cut after it

    explicit AnswerTokens(std::u16string_view line)
    {
        std::size_t i = 0;
        const std::size_t n = line.size();
        bool splitting = true;
        for (; i < n && splitting; ++i) {
            const char16_t c = line[i];
            if (c == u'"') {
                splitting = false;
                quoted_ = true;
            } else if (c == u'=') {
                Append(c);
                splitting = false;
            } else if (c == u' ' || c == u'\t') {
                if (currentLength_ == 0) continue;  // no empty items between separators
                if (current_ + 1 == kMaxTokens) return;
                Open();
            } else if (c < u' ') {
                Drop(c);
            } else {
                Append(c);
            }
        }
        for (; i < n; ++i) {
            if (line[i] < u' ')
                Drop(line[i]);
            else
                Append(line[i]);
        }
    }
    AnswerTokens(const AnswerTokens&) = delete;
    AnswerTokens& operator=(const AnswerTokens&) = delete;

    // All items of the line, also those beyond kMaxItems; 0 when the first
    // is empty (the host ignores the line).
    std::size_t Count() const { return FirstEmpty() ? 0 : current_ + 1; }
    std::u16string_view operator[](std::size_t k) const
    {
        if (k >= Count() || k >= kMaxItems) return {};
        return std::u16string_view(chars_).substr(start_[k], length_[k]);
    }
    double Num(std::size_t k) const { return SToF((*this)[k]); }
    // The item that held the double quote (the last), or Count() when none did.
    std::size_t QuotedItem() const { return quoted_ && Count() > 0 ? current_ : Count(); }
    // The line ends in a separator: its last item is the empty one that it opened.
    bool EndsInSeparator() const { return Count() > 1 && currentLength_ == 0 && !quoted_; }

    // The control characters that the host drops: how many, and the first.
    std::size_t DroppedControls() const { return dropped_; }
    char16_t FirstDroppedControl() const { return firstDropped_; }

private:
    bool FirstEmpty() const { return current_ == 0 && currentLength_ == 0; }

    void Append(char16_t c)
    {
        if (current_ < kMaxItems) {
            chars_.push_back(c);
            ++length_[current_];
        }
        ++currentLength_;
    }
    void Open()
    {
        ++current_;
        currentLength_ = 0;
        if (current_ < kMaxItems) start_[current_] = chars_.size();
    }
    void Drop(char16_t c)
    {
        if (dropped_++ == 0) firstDropped_ = c;
    }

    std::u16string chars_;  // the kept items back to back
    std::array<std::size_t, kMaxItems> start_{};
    std::array<std::size_t, kMaxItems> length_{};
    std::size_t current_ = 0;        // the item that characters go to
    std::size_t currentLength_ = 0;  // its length, also beyond kMaxItems
    bool quoted_ = false;
    std::size_t dropped_ = 0;
    char16_t firstDropped_ = 0;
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
