#include "tools/HostFilePrepare.h"

#include "tools/FileMessages.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <functional>
#include <string_view>

namespace {

// Layer groups and layers travel as upper-case hexadecimal digits.
std::u16string Hex(std::int32_t v)
{
    std::u16string s;
    auto u = static_cast<std::uint32_t>(v);
    do {
        s.insert(s.begin(), u"0123456789ABCDEF"[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    return s;
}

std::u16string Values(std::u16string keyword, std::initializer_list<double> values)
{
    for (const double v : values) {
        keyword += u' ';
        ramus::AppendFToS(keyword, v);
    }
    return keyword;
}

// The items of a settings line, split at blanks.
std::vector<std::u16string> Items(std::u16string_view line)
{
    std::vector<std::u16string> items;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(u" \t", at);
        if (start == std::u16string_view::npos) break;
        std::size_t end = line.find_first_of(u" \t", start);
        if (end == std::u16string_view::npos) end = line.size();
        items.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return items;
}

std::u16string Joined(const std::vector<std::u16string>& items)
{
    std::u16string s;
    for (const auto& item : items) {
        if (!s.empty()) s += u' ';
        s += item;
    }
    return s;
}

bool AllOf(std::u16string_view s, std::u16string_view allowed)
{
    return !s.empty() && s.find_first_not_of(allowed) == std::u16string_view::npos;
}

// The first item of a current-attribute line: the keyword and its number
// ("lg1A", "lc-1", "cn0"), not a name line ("lgn...").
std::function<bool(std::u16string_view)> AttributeLine(std::u16string_view keyword, bool hex)
{
    return [keyword, hex](std::u16string_view first) {
        if (!first.starts_with(keyword)) return false;
        const std::u16string_view rest = first.substr(keyword.size());
        return hex ? AllOf(rest, u"0123456789ABCDEFabcdef") : AllOf(rest, u"-0123456789");
    };
}

std::function<bool(std::u16string_view)> Keyword(std::u16string_view keyword)
{
    return [keyword](std::u16string_view first) { return first == keyword; };
}

// The first item of point n's line: "hp" and the number, bare or with the
// suffix that says how the point was indicated ("hp2", "hp2ln").
std::function<bool(std::u16string_view)> PointLine(std::int32_t n)
{
    return [number = u"hp" + IToS(n)](std::u16string_view first) {
        if (!first.starts_with(number)) return false;
        const std::u16string_view suffix = first.substr(number.size());
        return suffix.empty() || suffix == u"-" || suffix == u"ln" || suffix == u"ci" || suffix == u"ch";
    };
}

std::function<bool(std::u16string_view)> NameLine(std::u16string_view keyword)
{
    return [keyword](std::u16string_view first) { return first.starts_with(keyword); };
}

class HostLines {
public:
    explicit HostLines(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}

    // The first line of its kind is the one the reader takes as current: it
    // is replaced; without one, the new line goes first.
    void Set(const std::function<bool(std::u16string_view)>& matches, std::u16string line)
    {
        if (std::u16string* found = Find(matches)) {
            *found = std::move(line);
            return;
        }
        lines_.insert(lines_.begin(), std::move(line));
    }

    // A name line names the group or layer of the attribute line before it:
    // a new one goes right after the first such line.
    void SetAfter(const std::function<bool(std::u16string_view)>& matches,
                  const std::function<bool(std::u16string_view)>& after, std::u16string line)
    {
        if (std::u16string* found = Find(matches)) {
            *found = std::move(line);
            return;
        }
        const std::u16string* anchor = Find(after);
        const auto at = anchor ? lines_.begin() + (anchor - lines_.data()) + 1 : lines_.begin();
        lines_.insert(at, std::move(line));
    }

    // The value at `index` (1-based after the keyword) of a settings line of
    // `count` values; a missing line starts from `fill`.
    void SetValue(std::u16string_view keyword, std::size_t count, std::u16string fill, std::size_t index,
                  std::u16string value)
    {
        std::u16string* line = Find(Keyword(keyword));
        std::vector<std::u16string> items = line ? Items(*line) : std::vector<std::u16string>{std::u16string(keyword)};
        if (items.size() < count + 1) items.resize(count + 1, fill);
        items[index] = std::move(value);
        if (line)
            *line = Joined(items);
        else
            lines_.insert(lines_.begin(), Joined(items));
    }

    // A later point of the same number overwrites an earlier one: the last
    // line of point n gets the values, its keyword (and so its suffix)
    // kept; without one, the new line goes first.
    void SetPoint(std::int32_t n, HostPoint p)
    {
        const auto matches = PointLine(n);
        for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
            const auto items = Items(*line);
            if (!items.empty() && matches(items[0])) {
                *line = Values(items[0], {p.x, p.y});
                return;
            }
        }
        lines_.insert(lines_.begin(), Values(u"hp" + IToS(n), {p.x, p.y}));
    }

    void Append(std::vector<std::u16string> more) { lines_.insert(lines_.end(), more.begin(), more.end()); }
    const std::vector<std::u16string>& Lines() const { return lines_; }

private:
    std::u16string* Find(const std::function<bool(std::u16string_view)>& matches)
    {
        for (std::u16string& line : lines_) {
            const auto items = Items(line);
            if (!items.empty() && matches(items[0])) return &line;
        }
        return nullptr;
    }

    std::vector<std::u16string> lines_;
};

// Ten text kinds from 2 to 10 units high, spacing none, colours by kind.
constexpr double kTextSize[10] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10};
constexpr std::int32_t kTextColour[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 2};

struct FileText {
    std::vector<std::u16string> lines;
    ramus::TextEncoding encoding = ramus::TextEncoding::Utf8Bom;
};

// How a file without a byte-order mark is read: as the host reads it (the
// ANSI code page), or as a file the tool writer made in an editor (valid
// UTF-8 is UTF-8, anything else the ANSI code page).
enum class Unmarked { Ansi, Utf8IfValid };

// Valid UTF-8 is exactly what decodes and encodes back to the same bytes:
// every ill-formed sequence turns into U+FFFD, whose bytes differ from it.
bool IsValidUtf8(std::string_view bytes)
{
    return ramus::EncodeUtf8(ramus::DecodeUtf8(bytes)) == bytes;
}

std::optional<FileText> ReadLines(const std::filesystem::path& path, Unmarked unmarked, std::string& error)
{
    std::string bytes;
    if (!ramus::ReadWholeFile(ramus::PathName(path), bytes)) {
        error = CannotRead(path, ramus::LastFileReadFailure());
        return std::nullopt;
    }
    ramus::DecodedText decoded = ramus::DecodeText(bytes);
    if (decoded.encoding == ramus::TextEncoding::Ansi && unmarked == Unmarked::Utf8IfValid && IsValidUtf8(bytes))
        decoded.text = ramus::DecodeUtf8(bytes);
    FileText file;
    file.encoding = decoded.encoding;
    ramus::ForEachLine(decoded.text, [&file](std::u16string_view line) { file.lines.emplace_back(line); });
    return file;
}

void ApplyRequest(HostLines& f, const HostRequest& r)
{
    for (const GroupScale& s : r.scales) {
        for (std::int32_t g = 0; g < 16; ++g)
            if (s.group < 0 || s.group == g)
                f.SetValue(u"hs", 16, u"1", static_cast<std::size_t>(g) + 1, FToS(s.scale));
    }
    for (const TextKindSize& t : r.textSizes) {
        const auto k = static_cast<std::size_t>(t.kind);
        const std::u16string two = FToS(2.0);
        f.SetValue(u"hcw", 10, two, k, FToS(t.width));
        f.SetValue(u"hch", 10, two, k, FToS(t.height));
        if (t.spacing) f.SetValue(u"hcd", 10, u"0", k, FToS(*t.spacing));
        if (t.colour) f.SetValue(u"hcc", 10, u"1", k, IToS(*t.colour));
    }
    if (r.textKind) {
        std::u16string line = u"cn" + IToS(*r.textKind);
        if (*r.textKind == 0) {
            const FreeTextSize free = r.freeText.value_or(FreeTextSize{});
            line = Values(u"cn0", {free.width, free.height, free.spacing, static_cast<double>(free.colour)});
        }
        f.Set(AttributeLine(u"cn", false), line);
    }
    if (r.wid) f.Set(AttributeLine(u"lw", false), u"lw" + IToS(*r.wid));
    if (r.ltp) f.Set(AttributeLine(u"lt", false), u"lt" + IToS(*r.ltp));
    if (r.col) f.Set(AttributeLine(u"lc", false), u"lc" + IToS(*r.col));
    if (r.lay) f.Set(AttributeLine(u"ly", true), u"ly" + Hex(*r.lay));
    if (r.lgrp) f.Set(AttributeLine(u"lg", true), u"lg" + Hex(*r.lgrp));
    if (r.layName) f.SetAfter(NameLine(u"lyn"), AttributeLine(u"ly", true), u"lyn" + *r.layName);
    if (r.lgrpName) f.SetAfter(NameLine(u"lgn"), AttributeLine(u"lg", true), u"lgn" + *r.lgrpName);
    if (r.p1) f.SetPoint(1, *r.p1);
    if (r.p2) f.SetPoint(2, *r.p2);
}

}  // namespace

std::vector<std::u16string> DefaultHostLines()
{
    std::vector<std::u16string> lines;
    lines.push_back(Values(u"hzs", {420, 297}));
    std::u16string scales = u"hs";
    for (int k = 0; k < 16; ++k) scales += u" 1";
    lines.push_back(scales);
    std::u16string w = u"hcw", h = u"hch", d = u"hcd", c = u"hcc";
    for (int k = 0; k < 10; ++k) {
        for (std::u16string* size : {&w, &h}) {
            *size += u' ';
            ramus::AppendFToS(*size, kTextSize[k]);
        }
        d += u" 0";
        c += u' ';
        ramus::AppendIToS(c, kTextColour[k]);
    }
    lines.insert(lines.end(), {w, h, d, c});
    lines.insert(lines.end(), {u"lg0", u"ly0", u"lc2", u"lt1", u"lw0"});
    lines.push_back(Values(u"hp1", {0, 0}));
    lines.push_back(Values(u"hp2", {0, 100}));
    return lines;
}

std::optional<std::string> HostFileBytes(const HostRequest& r, std::string& error)
{
    bool utf8 = true;
    std::vector<std::u16string> start;
    if (!r.from.empty()) {
        auto from = ReadLines(r.from, Unmarked::Ansi, error);
        if (!from) return std::nullopt;
        utf8 = from->encoding == ramus::TextEncoding::Utf8Bom;
        start = std::move(from->lines);
    } else {
        start = DefaultHostLines();
    }
    HostLines file(std::move(start));
    ApplyRequest(file, r);
    if (!r.entities.empty()) {
        auto entities = ReadLines(r.entities, Unmarked::Utf8IfValid, error);
        if (!entities) return std::nullopt;
        file.Append(std::move(entities->lines));
    }
    std::u16string text;
    for (const std::u16string& line : file.Lines()) text += line + u"\r\n";
    return ramus::EncodeTextFile(text,
                                 r.utf8.value_or(utf8) ? ramus::TextEncoding::Utf8Bom : ramus::TextEncoding::Ansi);
}
