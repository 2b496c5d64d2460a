#include "tools/AnswerCheck.h"

#include "tools/AnswerGrammar.h"
#include "tools/AnswerTokens.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace subhost {
namespace {

// The parts joined. Built by appending: g++ 12 at -O3 warns falsely
// (-Wrestrict) about chains of std::string operator+.
std::string Cat(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view p : parts) out.append(p);
    return out;
}

// UTF-8 for a message.
std::string Shown(std::u16string_view s)
{
    constexpr std::size_t kLongest = 40;
    if (s.size() <= kLongest) return ramus::EncodeUtf8(s);
    std::string shown = ramus::EncodeUtf8(s.substr(0, kLongest));
    shown.append("...");
    return shown;
}

bool IsNonFiniteWord(std::u16string_view s)
{
    if (!s.empty() && (s[0] == u'+' || s[0] == u'-')) s.remove_prefix(1);
    std::string lower;
    for (const char16_t c : s) {
        if (c > 0x7F) return false;
        lower += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

bool IsHexNumber(std::u16string_view s)
{
    if (s.empty() || s.size() > 8) return false;
    return std::all_of(s.begin(), s.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    });
}

bool IsWholeNumber(std::u16string_view s)
{
    std::size_t i = (!s.empty() && (s[0] == u'-' || s[0] == u'+')) ? 1 : 0;
    if (i == s.size() || s.size() - i > 10) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
    }
    return v <= INT32_MAX + std::int64_t{s[0] == u'-' ? 1 : 0};
}

const AnswerCommand* FindCommand(std::u16string_view first)
{
    for (const AnswerCommand& c : kAnswerCommands)
        if (c.attached == Attached::None && first == c.keyword) return &c;
    for (const AnswerCommand& c : kAnswerCommands)
        if (c.attached != Attached::None && first.starts_with(c.keyword)) return &c;
    return nullptr;
}

std::string AllowedCounts(const AnswerCommand& c)
{
    std::string s;
    for (std::size_t k = 0; k < c.valueCounts.size() && c.valueCounts[k] >= 0; ++k) {
        if (k > 0) s += k + 1 < c.valueCounts.size() && c.valueCounts[k + 1] >= 0 ? ", " : " or ";
        s += std::to_string(c.valueCounts[k]);
    }
    return s;
}

class Checker {
public:
    explicit Checker(AskedEncoding asked) : asked_(asked) {}

    std::vector<Finding> Check(std::string_view bytes)
    {
        if (bytes.empty()) {
            Whole("the file is empty: an answer without commands is the single line hq");
            return std::move(findings_);
        }
        const ramus::DecodedText decoded = ramus::DecodeText(bytes);
        CheckEncoding(decoded.encoding);
        lostToAnsi_ = asked_ == AskedEncoding::Utf8 && decoded.encoding == ramus::TextEncoding::Ansi;
        std::size_t number = 0;
        ramus::ForEachLine(decoded.text, [&](std::u16string_view line) { Line(++number, line); });
        if (commands_ == 0) Whole("the file holds no command: an answer without commands is the single line hq");
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    void Whole(std::string message) { findings_.push_back({0, std::move(message)}); }
    void At(std::size_t line, std::string message) { findings_.push_back({line, std::move(message)}); }

    void CheckEncoding(ramus::TextEncoding found)
    {
        const bool utf16 = found == ramus::TextEncoding::Utf16LE || found == ramus::TextEncoding::Utf16BE;
        if (asked_ == AskedEncoding::Utf8 && found != ramus::TextEncoding::Utf8Bom)
            Whole(utf16 ? "the host asked for UTF-8 with a byte-order mark; the answer is UTF-16"
                        : "the host asked for UTF-8 with a byte-order mark; the answer has no byte-order mark "
                          "(the host reads it in the ANSI code page)");
        if (asked_ == AskedEncoding::Ansi && found != ramus::TextEncoding::Ansi)
            Whole(Cat({"the host asked for the ANSI code page (CP932); the answer begins with a ",
                       utf16 ? "UTF-16" : "UTF-8", " byte-order mark"}));
    }

    void Line(std::size_t number, std::u16string_view line)
    {
        if (line.find_first_not_of(u" \t") == std::u16string_view::npos) return;
        ++commands_;
        if (line.starts_with(u"h#")) return;  // a comment: free text
        const AnswerTokens t(line);
        const std::u16string_view first = t[0];
        if (first.starts_with(u"cn$")) {  // the font: cn"$ and a name
            LostText(number, first.substr(3));
            return;
        }
        const AnswerCommand* c = FindCommand(first);
        if (c == nullptr) {
            if (IsNumberText(first) || IsNonFiniteWord(first))
                Segment(number, t);
            else
                At(number, Cat({"unknown keyword '", Shown(first), "'"}));
            return;
        }
        if (!AttachedValue(number, *c, first.substr(c->keyword.size()))) return;
        const bool quoted = t.QuotedItem() < t.Count();
        std::size_t values = t.Count() - 1;
        if (c->text) {
            if (!quoted) {
                At(number, Cat({"'", Shown(first), "' (", c->what, ") needs its text after a double quote"}));
                return;
            }
            values = t.QuotedItem() - 1;
        } else if (quoted) {
            At(number, Cat({"'", Shown(first), "' (", c->what, ") takes no quoted text"}));
            return;
        }
        const auto& counts = c->valueCounts;
        if (std::find(counts.begin(), counts.end(), static_cast<std::int8_t>(std::min<std::size_t>(values, 127))) ==
            counts.end()) {
            At(number, Cat({"'", Shown(first), "' (", c->what, ") takes ", AllowedCounts(*c), " values, not ",
                            std::to_string(values)}));
            return;
        }
        Values(number, t, 1, values);
        if (c->text) LostText(number, t[t.QuotedItem()]);
    }

    bool AttachedValue(std::size_t number, const AnswerCommand& c, std::u16string_view value)
    {
        const bool ok =
            c.attached == Attached::None || (c.attached == Attached::Hex ? IsHexNumber(value) : IsWholeNumber(value));
        if (!ok)
            At(number, Cat({"'", Shown(c.keyword), Shown(value), "': ", c.what, " needs ",
                            c.attached == Attached::Hex ? "a hexadecimal number" : "a whole number", " right after '",
                            Shown(c.keyword), "'"}));
        return ok;
    }

    void Segment(std::size_t number, const AnswerTokens& t)
    {
        if (t.Count() != kSegmentValues) {
            At(number, Cat({"a segment line takes ", std::to_string(kSegmentValues), " values, not ",
                            std::to_string(t.Count())}));
            return;
        }
        Values(number, t, 0, kSegmentValues);
    }

    // Items first .. first + count - 1 must be finite numbers.
    void Values(std::size_t number, const AnswerTokens& t, std::size_t first, std::size_t count)
    {
        for (std::size_t k = first; k < first + count; ++k) {
            const std::u16string_view v = t[k];
            const std::string which = Cat({"value ", std::to_string(k - first + 1), " '", Shown(v), "'"});
            if (IsNonFiniteWord(v) || (IsNumberText(v) && !std::isfinite(SToF(v))))
                At(number, Cat({which, " is not a finite number"}));
            else if (!IsNumberText(v))
                At(number, Cat({which, " is not a number"}));
        }
    }

    // A text of an ANSI answer that the host asked in UTF-8: "?" is what the
    // code page made of every character it lacks.
    void LostText(std::size_t number, std::u16string_view text)
    {
        if (lostToAnsi_ && text.find(u'?') != std::u16string_view::npos)
            At(number, Cat({"the text '", Shown(text),
                            "' holds '?': written in the ANSI code page, characters it lacks were lost "
                            "(the host asked for UTF-8)"}));
    }

    AskedEncoding asked_;
    bool lostToAnsi_ = false;
    std::size_t commands_ = 0;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckAnswer(std::string_view bytes, AskedEncoding asked)
{
    return Checker(asked).Check(bytes);
}

std::string FormatFindings(const std::string& name, const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings) {
        out.append(name);
        if (f.line > 0) out.append(":").append(std::to_string(f.line));
        out.append(": ").append(f.message).append("\n");
    }
    return out;
}

}  // namespace subhost
