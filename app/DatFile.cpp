// The dialog's settings file: read up to a bound, written so that a failed
// write never costs the values it held. Which value sits on which
// line comes from the dialog table.
#include "app/DatFile.h"

#include "app/DialogTable.h"
#include "app/DialogValues.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::size_t LineIndex(std::int32_t line)
{
    return static_cast<std::size_t>(line - 1);
}

// The text of the settings file's first kDatFileReadLimit bytes, up to its
// last whole line: a file that goes on past the bound has its last line
// cut there (a NUL before that ends the text anyway, as ForEachLine
// reads it). False when the file cannot be read.
bool ReadWholeLines(const std::u16string& path, std::u16string& text)
{
    ramus::DecodedText file;
    if (ramus::ReadTextFile(path, file, kDatFileReadLimit)) {
        text = std::move(file.text);
        return true;
    }
    if (ramus::LastFileReadFailure() != ramus::FileReadFailure::TooLarge) return false;
    if (!ramus::ReadTextFileStart(path, file, kDatFileReadLimit)) return false;
    const std::u16string_view read = file.text;
    std::size_t end = read.find(u'\0');
    if (end == std::u16string_view::npos) {
        const std::size_t lastBreak = read.find_last_of(u"\r\n");
        end = lastBreak == std::u16string_view::npos ? 0 : lastBreak + 1;
    }
    text.assign(read.substr(0, end));
    return true;
}

// A saved window edge, bounded so that no geometry built on it overflows.
std::int32_t BoundedEdge(std::int32_t edge)
{
    return std::clamp(edge, -kSavedPositionLimit, kSavedPositionLimit);
}

}  // namespace

DialogSettings ReadDatFile(const std::u16string& path)
{
    DialogSettings s;
    if (!FileThere(path)) return s;
    std::u16string text;
    if (!ReadWholeLines(path, text)) return s;

    std::vector<std::u16string_view> lines;
    ramus::ForEachLine(text, [&lines](std::u16string_view line) {
        if (lines.size() < static_cast<std::size_t>(kSettingsLineCount)) lines.push_back(line);
    });
    // A line that is missing keeps its default.
    const auto line = [&lines](std::int32_t n) -> const std::u16string_view* {
        return LineIndex(n) < lines.size() ? &lines[LineIndex(n)] : nullptr;
    };
    if (const auto* l = line(kSettingsLeftLine)) s.Left = BoundedEdge(SToI(*l));
    if (const auto* l = line(kSettingsTopLine)) s.Top = BoundedEdge(SToI(*l));
    if (const auto* l = line(kSettingsLengthRuleLine)) s.Params.lengthRule = SToI(*l);
    for (const TreeBox& box : kTreeBoxes) {
        if (const auto* l = line(box.SettingsLine)) StoreValueText(s.Params, box, *l);
    }
    return s;
}

std::string DatFileBytes(const DialogSettings& s)
{
    std::vector<std::u16string> lines(static_cast<std::size_t>(kSettingsLineCount));
    lines[LineIndex(kSettingsLeftLine)] = IToS(s.Left);
    lines[LineIndex(kSettingsTopLine)] = IToS(s.Top);
    lines[LineIndex(kSettingsLengthRuleLine)] = IToS(s.Params.lengthRule);
    for (const TreeBox& box : kTreeBoxes) lines[LineIndex(box.SettingsLine)] = ValueText(s.Params, box);

    std::u16string text;
    for (const std::u16string& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return ramus::EncodeTextFile(text, ramus::TextEncoding::Utf8Bom);
}

bool WriteDatFile(const std::u16string& path, const DialogSettings& s)
{
    // The values of the last run are better than the defaults: a failed
    // write leaves the old file as it was.
    return ramus::ReplaceFileBytes(path, DatFileBytes(s), ramus::OnWriteFailure::KeepFile);
}
