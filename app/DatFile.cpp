// The dialog's settings file: read whole within a bound, written so that a
// failed write never costs the values it held. Which value sits on which
// line comes from the dialog table.
#include "app/DatFile.h"

#include "app/DialogTable.h"
#include "app/DialogValues.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <vector>

namespace {

std::size_t LineIndex(std::int32_t line)
{
    return static_cast<std::size_t>(line - 1);
}

}  // namespace

DialogSettings ReadDatFile(const std::u16string& path)
{
    DialogSettings s;
    if (!FileThere(path)) return s;
    ramus::DecodedText file;
    if (!ramus::ReadTextFile(path, file, kDatFileReadLimit)) return s;

    std::vector<std::u16string_view> lines;
    ramus::ForEachLine(file.text, [&lines](std::u16string_view line) {
        if (lines.size() < static_cast<std::size_t>(kSettingsLineCount)) lines.push_back(line);
    });
    // A line that is missing keeps its default.
    const auto line = [&lines](std::int32_t n) -> const std::u16string_view* {
        return LineIndex(n) < lines.size() ? &lines[LineIndex(n)] : nullptr;
    };
    if (const auto* l = line(kSettingsLeftLine)) s.Left = SToI(*l);
    if (const auto* l = line(kSettingsTopLine)) s.Top = SToI(*l);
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
