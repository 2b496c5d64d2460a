// The settings file as the tests write it and expect it: built from the
// values a test names, every other value at the text the program writes for
// its default, one per line in the order of the dialog table. A new value in
// the table changes every file built here; a value with no default text
// here does not compile.
#pragma once

#include "app/DialogTable.h"

#include "support/TempDir.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace test_support {

// The text of each value of a settings file written with the defaults, by
// the value's name: the three lines of no box, then kTreeBoxes' names. Kept
// here rather than taken from the program, so that the tests see a changed
// default.
struct SettingsDefault {
    std::string_view Name;
    std::string_view Text;
};

inline constexpr auto kSettingsDefaults = std::to_array<SettingsDefault>({
    {"left", "50"},
    {"top", "50"},
    {"length rule", "0"},
    {"levels", "4"},
    {"half angle", "45"},
    {"first length", "100"},
    {"ratio", "1"},
});

namespace settings_file_detail {

constexpr std::string_view DefaultText(std::string_view name)
{
    for (const SettingsDefault& d : kSettingsDefaults) {
        if (d.Name == name) return d.Text;
    }
    return {};
}

// The settings file's line of the box named `name`; a name that is not in
// kTreeBoxes does not compile.
consteval std::int32_t BoxLine(std::string_view name)
{
    for (const TreeBox& box : kTreeBoxes) {
        if (box.Name == name) return box.SettingsLine;
    }
    throw "no box of this name in kTreeBoxes";
}

consteval bool EveryValueHasADefault()
{
    if (kSettingsDefaults.size() != static_cast<std::size_t>(kSettingsLineCount)) return false;
    for (std::string_view name : {"left", "top", "length rule"}) {
        if (DefaultText(name).empty()) return false;
    }
    for (const TreeBox& box : kTreeBoxes) {
        if (DefaultText(box.Name).empty()) return false;
    }
    return true;
}

static_assert(EveryValueHasADefault(),
              "every line of the settings file, every box's too, has its default text in kSettingsDefaults");

}  // namespace settings_file_detail

class SettingsFile {
public:
    SettingsFile()
    {
        using settings_file_detail::DefaultText;
        Line(kSettingsLeftLine) = DefaultText("left");
        Line(kSettingsTopLine) = DefaultText("top");
        Line(kSettingsLengthRuleLine) = DefaultText("length rule");
        for (const TreeBox& box : kTreeBoxes) Line(box.SettingsLine) = DefaultText(box.Name);
    }

    SettingsFile& Left(std::string_view text) { return Set(kSettingsLeftLine, text); }
    SettingsFile& Top(std::string_view text) { return Set(kSettingsTopLine, text); }
    // The window's two edges as numbers.
    SettingsFile& Position(std::int64_t left, std::int64_t top)
    {
        return Left(std::to_string(left)).Top(std::to_string(top));
    }
    SettingsFile& LengthRule(std::string_view text) { return Set(kSettingsLengthRuleLine, text); }
    SettingsFile& Levels(std::string_view text) { return Set(settings_file_detail::BoxLine("levels"), text); }
    SettingsFile& HalfAngle(std::string_view text) { return Set(settings_file_detail::BoxLine("half angle"), text); }
    SettingsFile& FirstLength(std::string_view text)
    {
        return Set(settings_file_detail::BoxLine("first length"), text);
    }
    SettingsFile& Ratio(std::string_view text) { return Set(settings_file_detail::BoxLine("ratio"), text); }

    // The lines, CR LF after each, without the byte-order mark.
    std::string Text() const
    {
        std::string text;
        for (const std::string& line : lines_) text += line + "\r\n";
        return text;
    }
    // The file as the program writes it: the UTF-8 byte-order mark, then Text().
    std::string Bytes() const { return kBom + Text(); }
    // The first `count` lines only (fewer than the program writes), with the
    // byte-order mark, or all of them when `count` reaches past the last.
    std::string FirstLines(std::size_t count) const
    {
        std::string text = kBom;
        for (std::size_t i = 0; i < count && i < lines_.size(); ++i) text += lines_[i] + "\r\n";
        return text;
    }

private:
    std::string& Line(std::int32_t number) { return lines_[static_cast<std::size_t>(number - 1)]; }
    SettingsFile& Set(std::int32_t number, std::string_view text)
    {
        Line(number) = text;
        return *this;
    }

    std::array<std::string, static_cast<std::size_t>(kSettingsLineCount)> lines_;
};

}  // namespace test_support
