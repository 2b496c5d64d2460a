#include "tools/AnswerCheck.h"

#include "jww/AnswerEncoding.h"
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

// A byte that begins no character of the answer's encoding is decoded to
// one of these lone low surrogates (U+DC00 + byte), as the UTF-8 codec's
// escape does for file names: valid text never holds one on its own.
constexpr char16_t kEscapedBytes = 0xDC00;

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Unit k of `s` stands for a byte that is not valid in the encoding.
bool IsEscapedByte(std::u16string_view s, std::size_t k)
{
    return s[k] >= kEscapedBytes + 0x80 && s[k] <= kEscapedBytes + 0xFF && (k == 0 || !IsHighSurrogate(s[k - 1]));
}

// Characters that would move a terminal's cursor or change its state, or
// reorder the text around them: shown as escapes, not as themselves.
bool IsShownEscaped(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

void AppendHex(std::string& out, std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// Whether Shown doubles a backslash, so that an escape cannot be mistaken
// for characters of the answer. File names keep theirs (Windows paths).
enum class Backslash { Doubled, Kept };

// UTF-8 for a message, at most `longest` characters of `s`: invalid bytes
// and control bytes as \xNN, other characters that a terminal would act on
// and lone surrogates as \uNNNN.
std::string Shown(std::u16string_view s, std::size_t longest = 40, Backslash backslash = Backslash::Doubled)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t k = 0; k < s.size(); ++k, ++characters) {
        if (characters == longest) {
            shown.append("...");
            break;
        }
        const char16_t c = s[k];
        if (IsEscapedByte(s, k) || c < 0x20) {
            shown.append("\\x");
            AppendHex(shown, IsEscapedByte(s, k) ? c - kEscapedBytes : c, 2);
        } else if (c == u'\\' && backslash == Backslash::Doubled) {
            shown.append("\\\\");
        } else if (IsHighSurrogate(c) && k + 1 < s.size() && IsLowSurrogate(s[k + 1])) {
            ramus::AppendUtf8(shown, s.substr(k, 2));
            ++k;
        } else if (IsShownEscaped(c) || IsHighSurrogate(c) || IsLowSurrogate(c)) {
            shown.append("\\u");
            AppendHex(shown, c, 4);
        } else {
            ramus::AppendUtf8(shown, s.substr(k, 1));
        }
    }
    return shown;
}

// Calls fn(line) for every line of `text`: a line ends at CR LF, a lone CR
// or a lone LF; a break at the very end opens no further line. Unlike the
// host, which stops at a NUL, it goes through to the end.
template <class CharT, class Fn>
void ForEachLineThroughNul(std::basic_string_view<CharT> text, Fn&& fn)
{
    static constexpr CharT kBreaks[] = {CharT('\r'), CharT('\n')};
    const std::basic_string_view<CharT> breaks(kBreaks, 2);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(breaks, at);
        if (end == std::basic_string_view<CharT>::npos) end = text.size();
        fn(text.substr(at, end - at));
        if (end == text.size()) break;
        at = end + 1;
        if (text[end] == CharT('\r') && at < text.size() && text[at] == CharT('\n')) ++at;
    }
}

// `bytes` (no byte-order mark) in the ANSI code page, as DecodeText decodes
// a file without one. The blank in front keeps a leading EF BB BF, FF FE or
// FE FF what it is in the middle of a file: bytes of the code page.
std::u16string DecodeAnsiPart(std::string_view bytes)
{
    std::string guarded(" ");
    guarded.append(bytes);
    return ramus::DecodeText(guarded).text.substr(1);
}

// The longest character of an ANSI code page, in bytes.
constexpr std::size_t kLongestAnsiCharacter = 4;

// One line of an ANSI answer decoded, each byte that begins no character of
// the code page escaped (kEscapedBytes). The decoder marks those with
// U+FFFD, which no character of the code page decodes to; only a line that
// holds one is decoded again character by character, to find its bytes.
std::u16string DecodeAnsiLine(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return std::u16string(bytes.begin(), bytes.end());
    std::u16string text = DecodeAnsiPart(bytes);
    if (text.find(u'\xFFFD') == std::u16string::npos) return text;
    text.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        if (byte < 0x80) {
            text += static_cast<char16_t>(byte);
            length = 1;
        }
        for (std::size_t n = 1; length == 0 && n <= kLongestAnsiCharacter && i + n <= bytes.size(); ++n) {
            const std::u16string c = DecodeAnsiPart(bytes.substr(i, n));
            const bool one = c.size() == 1 || (c.size() == 2 && IsHighSurrogate(c[0]) && IsLowSurrogate(c[1]));
            if (one && c[0] != u'\xFFFD') {
                text += c;
                length = n;
            }
        }
        if (length == 0) {
            text += static_cast<char16_t>(kEscapedBytes + byte);
            length = 1;
        }
        i += length;
    }
    return text;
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
    Checker(AskedEncoding asked, const FindingSink& report) : asked_(asked), report_(report) {}

    std::size_t Check(std::string_view bytes)
    {
        if (bytes.empty()) {
            Whole("the file is empty: an answer without commands is the single line hq");
            return found_;
        }
        // The byte-order marks are at most three bytes long.
        const ramus::TextEncoding encoding = ramus::DecodeText(bytes.substr(0, 3)).encoding;
        CheckEncoding(encoding);
        lostToAnsi_ = asked_ && *asked_ != ramus::TextEncoding::Ansi && encoding == ramus::TextEncoding::Ansi;
        std::size_t number = 0;
        switch (encoding) {
            case ramus::TextEncoding::Utf8Bom:
                encodingName_ = "UTF-8";
                bytes.remove_prefix(ramus::kUtf8Bom.size());
                ForEachLineThroughNul(bytes, [&](std::string_view line) {
                    Line(++number, ramus::DecodeUtf8(line, ramus::Utf8Errors::Escape));
                });
                break;
            case ramus::TextEncoding::Ansi:
                encodingName_ = "the ANSI code page (CP932)";
                ForEachLineThroughNul(bytes, [&](std::string_view line) { Line(++number, DecodeAnsiLine(line)); });
                break;
            case ramus::TextEncoding::Utf16LE:
            case ramus::TextEncoding::Utf16BE: {
                // Wrong as a whole (reported above); its lines are checked
                // as the library's reader takes them.
                const std::u16string text = ramus::DecodeText(bytes).text;
                ForEachLineThroughNul(std::u16string_view(text),
                                      [&](std::u16string_view line) { Line(++number, line); });
                break;
            }
        }
        if (commands_ == 0) Whole("the file holds no command: an answer without commands is the single line hq");
        return found_;
    }

private:
    void Whole(std::string message) { At(0, std::move(message)); }
    void At(std::size_t line, std::string message)
    {
        ++found_;
        report_(Finding{line, std::move(message)});
    }

    // What an answer in `found` is, after "the answer ". No default: a new
    // encoding of the text layer is flagged here (-Wswitch).
    static std::string_view AnswerIs(ramus::TextEncoding found)
    {
        switch (found) {
            case ramus::TextEncoding::Utf8Bom:
                return "begins with a UTF-8 byte-order mark";
            case ramus::TextEncoding::Utf16LE:
                return "is UTF-16 (little-endian)";
            case ramus::TextEncoding::Utf16BE:
                return "is UTF-16 (big-endian)";
            case ramus::TextEncoding::Ansi:
                break;
        }
        return "has no byte-order mark (the host reads it in the ANSI code page)";
    }

    // The encoding as a whole: the one the host asked for, or without a host
    // file one of those the host reads (JwwAnswer::kEncodings).
    void CheckEncoding(ramus::TextEncoding found)
    {
        if (asked_ && found != *asked_) {
            Whole(Cat({"the host asked for ", Described(*asked_), "; the answer ", AnswerIs(found)}));
        } else if (!asked_ && JwwAnswer::Find(found) == nullptr) {
            std::string readable;
            for (const JwwAnswer::EncodingRow& row : JwwAnswer::kEncodings)
                readable = Cat({readable, readable.empty() ? "" : " or ", row.description});
            Whole(Cat({"the answer ", AnswerIs(found), ": the host reads an answer in ", readable}));
        }
    }

    static std::string_view Described(ramus::TextEncoding asked)
    {
        const JwwAnswer::EncodingRow* row = JwwAnswer::Find(asked);
        return row != nullptr ? row->description : "an encoding the host reads no answer in";
    }

    // A NUL ends the text for the host. The check reports the first and
    // takes every NUL for the end of a line, so that what stands before it
    // is checked as the host reads it, and what follows as the tool meant it.
    void Line(std::size_t number, std::u16string_view line)
    {
        for (std::size_t nul = line.find(u'\0'); nul != std::u16string_view::npos; nul = line.find(u'\0')) {
            if (!nulSeen_) {
                nulSeen_ = true;
                At(number, "a NUL (\\x00): the host reads nothing after it (the rest is checked all the same)");
            }
            Part(number, line.substr(0, nul));
            line.remove_prefix(nul + 1);
        }
        Part(number, line);
    }

    // A line, or a part of one between NULs.
    void Part(std::size_t number, std::u16string_view line)
    {
        InvalidBytes(number, line);
        const AnswerTokens t(line);
        if (t.Count() == 0) return;  // nothing but blanks, tabs and control characters: ignored
        ++commands_;
        DroppedControls(number, t);
        const std::u16string_view first = t[0];
        if (first.starts_with(u"h#")) return;  // a comment: free text
        if (first.starts_with(u"cn$")) {       // the font: cn"$ and a name
            LostText(number, first.substr(3));
            return;
        }
        const AnswerCommand* c = FindCommand(first);
        if (c == nullptr && !IsNumberText(first) && !IsNonFiniteWord(first)) {
            At(number, Cat({"unknown keyword '", Shown(first), "'"}));
            return;
        }
        if (t.EndsInSeparator()) {
            const std::size_t values = c == nullptr ? t.Count() : t.Count() - 1;
            At(number,
               Cat({"the line ends in a blank or a tab: the host reads one more, empty value after it (",
                    std::to_string(values), values == 1 ? " value" : " values",
                    c == nullptr ? std::string(" in a segment line") : Cat({" after '", Shown(first), "'"}), ")"}));
            return;
        }
        if (c == nullptr) {
            Segment(number, t);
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

    // Bytes that begin no character of the answer's encoding: the host
    // cannot read them as the tool meant them. The first run is shown.
    void InvalidBytes(std::size_t number, std::u16string_view line)
    {
        std::size_t k = 0;
        while (k < line.size() && !IsEscapedByte(line, k)) ++k;
        if (k == line.size()) return;
        std::size_t end = k;
        while (end < line.size() && IsEscapedByte(line, end)) ++end;
        std::size_t more = 0;
        for (std::size_t i = end; i < line.size(); ++i) more += IsEscapedByte(line, i) ? 1 : 0;
        At(number, Cat({"'", Shown(line.substr(k, end - k), 8), "' at character ", std::to_string(k + 1),
                        more > 0 ? Cat({" (and ", std::to_string(more), more == 1 ? " more byte)" : " more bytes)"})
                                 : std::string(),
                        " is not valid in ", encodingName_, ": the host cannot read the line as written"}));
    }

    void DroppedControls(std::size_t number, const AnswerTokens& t)
    {
        const std::size_t n = t.DroppedControls();
        if (n == 0) return;
        const char16_t first = t.FirstDroppedControl();
        At(number, Cat({"the host drops the control character ", Shown(std::u16string_view(&first, 1)),
                        n > 1 ? Cat({" and ", std::to_string(n - 1), " more"}) : std::string(),
                        first == u'\t' ? " (after a double quote a tab separates nothing)" : ""}));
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
    const FindingSink& report_;
    std::size_t found_ = 0;
    std::string_view encodingName_ = "UTF-16";
    bool lostToAnsi_ = false;
    bool nulSeen_ = false;
    std::size_t commands_ = 0;
};

}  // namespace

std::size_t CheckAnswer(std::string_view bytes, AskedEncoding asked, const FindingSink& report)
{
    return Checker(asked, report).Check(bytes);
}

std::string FormatFinding(std::string_view name, const Finding& finding)
{
    std::string out = PrintableName(name);
    if (finding.line > 0) out.append(":").append(std::to_string(finding.line));
    out.append(": ").append(finding.message).append("\n");
    return out;
}

std::string PrintableName(std::string_view name)
{
    return Shown(ramus::DecodeUtf8(name, ramus::Utf8Errors::Escape), std::string::npos, Backslash::Kept);
}

}  // namespace subhost
