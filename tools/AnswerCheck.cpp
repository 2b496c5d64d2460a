#include "tools/AnswerCheck.h"

#include "jww/AnswerEncoding.h"
#include "tools/AnswerGrammar.h"
#include "tools/AnswerLines.h"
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

// Row `l` takes `first` as a line's first item: it begins with keyword and
// suffix, and holds after them what the row attaches.
bool TakesFirstItem(const AnswerLine& l, std::u16string_view first)
{
    if (l.keyword.empty() || l.attached == Attached::Rest || !l.Begins(first)) return false;
    const std::u16string_view value = first.substr(l.Prefix());
    switch (l.attached) {
        case Attached::None:
            return value.empty();
        case Attached::Hex:
            return IsHexNumber(value);
        case Attached::Decimal:
            return IsWholeNumber(value);
        case Attached::Rest:
            break;
    }
    return false;
}

constexpr std::size_t MostValuesOfALine()
{
    std::size_t most = 0;
    for (const AnswerLine& l : kAnswerLines) most = std::max(most, l.values);
    return most;
}

// The rows of the grammar that take a line's first item: a line is
// understood when one of them takes its count of values.
class Understood {
public:
    explicit Understood(std::u16string_view first) : first_(first)
    {
        for (const AnswerLine& l : kAnswerLines) {
            if (TakesFirstItem(l, first)) {
                if (row_ == nullptr) row_ = &l;
                counts_ |= std::uint32_t{1} << l.values;
            } else if (badAttached_ == nullptr && l.attached != Attached::None && l.attached != Attached::Rest &&
                       !l.keyword.empty() && l.Begins(first)) {
                badAttached_ = &l;
            }
        }
    }

    // The first row that takes the item; nullptr for none.
    const AnswerLine* Row() const { return row_; }
    // When no row takes the item but it begins with a keyword whose value
    // it lacks: that keyword's row; else nullptr.
    const AnswerLine* BadAttached() const { return row_ == nullptr ? badAttached_ : nullptr; }
    bool Takes(std::size_t values) const { return values < kMostValues && (counts_ >> values & 1) != 0; }

    // "3 or 7", "4, 6 or 8".
    std::string Counts() const
    {
        std::string s;
        for (std::uint32_t n = 0, left = counts_; left != 0; ++n, left >>= 1) {
            if ((left & 1) == 0) continue;
            if (!s.empty()) s += (left >> 1) != 0 ? ", " : " or ";
            s += std::to_string(n);
        }
        return s;
    }

    // What the rows that take the item are, each once: "a circle or an arc".
    std::string What() const
    {
        std::string what;
        for (std::size_t k = 0; k < std::size(kAnswerLines); ++k) {
            const AnswerLine& l = kAnswerLines[k];
            if (!TakesFirstItem(l, first_)) continue;
            bool seen = false;
            for (std::size_t j = 0; j < k && !seen; ++j)
                seen = kAnswerLines[j].what == l.what && TakesFirstItem(kAnswerLines[j], first_);
            if (seen) continue;
            if (!what.empty()) what += " or ";
            what.append(l.what);
        }
        return what;
    }

private:
    static constexpr std::size_t kMostValues = 32;  // the bits of counts_
    static_assert(MostValuesOfALine() < kMostValues, "a JWW_HOST_LINE row with more values than the check counts");

    std::u16string_view first_;
    const AnswerLine* row_ = nullptr;
    const AnswerLine* badAttached_ = nullptr;
    std::uint32_t counts_ = 0;  // bit n: n values
};

// The free-text row (a comment, the font) whose keyword begins the item.
const AnswerLine* RestLineOf(std::u16string_view first)
{
    for (const AnswerLine& l : kAnswerLines)
        if (l.attached == Attached::Rest && l.Begins(first)) return &l;
    return nullptr;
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
        if (const AnswerLine* rest = RestLineOf(first)) {  // a comment or the font: free text
            if (rest->text) LostText(number, first.substr(rest->Prefix()));
            return;
        }
        const Understood u(first);
        const bool segment = u.Row() == nullptr && u.BadAttached() == nullptr;
        if (segment && !IsNumberText(first) && !IsNonFiniteWord(first)) {
            At(number, Cat({"unknown keyword '", Shown(first), "'"}));
            return;
        }
        if (t.EndsInSeparator()) {
            const std::size_t values = segment ? t.Count() : t.Count() - 1;
            At(number, Cat({"the line ends in a blank or a tab: the host reads one more, empty value after it (",
                            std::to_string(values), values == 1 ? " value" : " values",
                            segment ? std::string(" in a segment line") : Cat({" after '", Shown(first), "'"}), ")"}));
            return;
        }
        if (segment) {
            Segment(number, t);
            return;
        }
        if (const AnswerLine* bad = u.BadAttached()) {
            const std::u16string_view keyword = first.substr(0, bad->Prefix());
            At(number, Cat({"'", Shown(first), "': ", bad->what, " needs ",
                            bad->attached == Attached::Hex ? "a hexadecimal number" : "a whole number",
                            " right after '", Shown(keyword), "'"}));
            return;
        }
        const AnswerLine& row = *u.Row();
        const bool quoted = t.QuotedItem() < t.Count();
        std::size_t values = t.Count() - 1;
        if (row.text) {
            if (!quoted) {
                At(number, Cat({"'", Shown(first), "' (", u.What(), ") needs its text after a double quote"}));
                return;
            }
            values = t.QuotedItem() - 1;
        } else if (quoted) {
            At(number, Cat({"'", Shown(first), "' (", u.What(), ") takes no quoted text"}));
            return;
        }
        if (!u.Takes(values)) {
            At(number, Cat({"'", Shown(first), "' (", u.What(), ") takes ", u.Counts(), " values, not ",
                            std::to_string(values)}));
            return;
        }
        Values(number, t, 1, values);
        if (row.text) LostText(number, t[t.QuotedItem()]);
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

    void Segment(std::size_t number, const AnswerTokens& t)
    {
        const std::size_t values = SegmentLine().values;
        if (t.Count() != values) {
            At(number,
               Cat({"a segment line takes ", std::to_string(values), " values, not ", std::to_string(t.Count())}));
            return;
        }
        Values(number, t, 0, values);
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
