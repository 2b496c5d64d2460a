// The dialog as data: every control with its place, size and caption, and
// every edit box with the parameter it holds, the range OK accepts and its
// line in the settings file. The run sequence, the settings file, both forms
// and the tests all follow these two tables; a new box is a row in each (its
// edit box and its caption) and a member of TreeParams.
#pragma once

#include "app/TreeParams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>

// ---------------------------------------------------------------------------
// Layout

enum class ControlKind { Panel, Label, Edit, GroupBox, Radio, Button };

// What a control does beyond what its kind says.
enum class ControlRole {
    None,
    MessageLine,    // the label that tells the user why OK failed; text centred
    DefaultButton,  // Enter presses it
    CancelButton,   // Escape presses it
};

struct LayoutRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct ControlDesign {
    std::string_view Name;  // as the form's members are named
    ControlKind Kind;
    std::string_view Parent;   // the panel or group box that holds it; empty: the form
    LayoutRect Rect;           // relative to the parent, 96-DPI pixels
    std::u16string_view Text;  // caption; "&" marks the Alt key
    ControlRole Role = ControlRole::None;
};

// The form's client area and its font height, 96-DPI pixels.
inline constexpr std::int32_t kClientWidth = 281;
inline constexpr std::int32_t kClientHeight = 238;
inline constexpr std::int32_t kFontPixels = 13;
inline constexpr std::int32_t kDesignDpi = 96;

// Every control. The order is the tab order: the controls that take the
// focus (edit boxes, radio buttons, buttons) are reached by Tab in this
// order; the two radio buttons, one after the other, form one group. A
// parent comes before what it holds. Labels, never focused, come last.
inline constexpr auto kControls = std::to_array<ControlDesign>({
    {"Panel1", ControlKind::Panel, "", {0, 0, 281, 197}, u""},
    {"Panel2", ControlKind::Panel, "", {0, 197, 281, 41}, u""},
    {"Edit1", ControlKind::Edit, "Panel1", {56, 8, 57, 21}, u""},
    {"Edit2", ControlKind::Edit, "Panel1", {56, 32, 57, 21}, u""},
    {"GroupBox1", ControlKind::GroupBox, "Panel1", {16, 56, 257, 74}, u"第１節長さ"},
    {"RadioButton1", ControlKind::Radio, "GroupBox1", {8, 16, 201, 17}, u"指定２点間距離の(1/節数)"},
    {"RadioButton2", ControlKind::Radio, "GroupBox1", {8, 40, 97, 17}, u"指定長さ："},
    {"Edit3", ControlKind::Edit, "GroupBox1", {104, 40, 73, 24}, u""},
    {"Edit4", ControlKind::Edit, "Panel1", {168, 132, 81, 21}, u""},
    {"Button1", ControlKind::Button, "Panel2", {4, 4, 85, 35}, u"ＯＫ (&Y)", ControlRole::DefaultButton},
    {"Button2", ControlKind::Button, "Panel2", {100, 4, 130, 35}, u"キャンセル (&N)", ControlRole::CancelButton},
    {"LabelM", ControlKind::Label, "Panel1", {1, 180, 279, 16}, u"", ControlRole::MessageLine},
    {"Label1", ControlKind::Label, "Panel1", {8, 12, 38, 16}, u"節数："},
    {"Label4", ControlKind::Label, "Panel1", {126, 10, 52, 16}, u"（1～15）"},
    {"Label2", ControlKind::Label, "Panel1", {8, 36, 38, 16}, u"角度："},
    {"Label3", ControlKind::Label, "Panel1", {120, 32, 130, 16}, u"°（広がり角度の半分）"},
    {"Label6", ControlKind::Label, "GroupBox1", {184, 44, 52, 16}, u"実寸mm"},
    {"Label7", ControlKind::Label, "Panel1", {16, 136, 140, 16}, u"第２～節長さ：　前節の"},
    {"Label8", ControlKind::Label, "Panel1", {256, 136, 15, 16}, u"倍"},
    {"Label5", ControlKind::Label, "Panel1", {16, 160, 220, 16}, u"※重複線作図チェックは行われません"},
});

inline constexpr std::size_t kNoControl = kControls.size();

// The row of the control named `name`, or kNoControl.
constexpr std::size_t ControlIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].Name == name) return i;
    }
    return kNoControl;
}

// The row of a control that must exist: a name that is not in the table
// does not compile.
consteval std::size_t ControlRow(std::string_view name)
{
    const std::size_t i = ControlIndex(name);
    if (i == kNoControl) throw "no control of this name in kControls";
    return i;
}

// The control that takes the focus first: the first focusable one.
constexpr bool TakesFocus(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::Radio || kind == ControlKind::Button;
}

// ---------------------------------------------------------------------------
// Boxes

// The values OK accepts in a box: between Low and High, each end included
// or not. Anything else, not-a-number too, is refused.
struct AcceptedRange {
    double Low;
    bool LowIncluded;
    double High;
    bool HighIncluded;

    constexpr bool Contains(double v) const
    {
        const bool aboveLow = LowIncluded ? v >= Low : v > Low;
        const bool belowHigh = HighIncluded ? v <= High : v < High;
        return aboveLow && belowHigh;
    }
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The parameter a box holds: an integer (written and read as one) or a real.
using TreeParamMember = std::variant<std::int32_t TreeParams::*, double TreeParams::*>;

struct TreeBox {
    std::string_view Name;     // what it holds
    std::string_view Control;  // its edit box in kControls
    TreeParamMember Member;
    AcceptedRange Accepted;
    std::int32_t SettingsLine;  // its line in the settings file, from 1
};

// Every box, in the order in which OK tests them: the first refused one
// gets the focus. The first length is tested under either length rule,
// although only the given-length rule uses it.
inline constexpr auto kTreeBoxes = std::to_array<TreeBox>({
    {"levels", "Edit1", &TreeParams::levels, {1, true, 15, true}, 3},
    {"half angle", "Edit2", &TreeParams::halfAngle, {0, false, 360, false}, 5},
    {"first length", "Edit3", &TreeParams::firstLength, {0, false, kNoLimit, false}, 6},
    {"ratio", "Edit4", &TreeParams::ratio, {0, false, kNoLimit, false}, 7},
});

// The settings file's lines that belong to no box.
inline constexpr std::int32_t kSettingsLeftLine = 1;        // the window's left edge
inline constexpr std::int32_t kSettingsTopLine = 2;         // its top edge
inline constexpr std::int32_t kSettingsLengthRuleLine = 4;  // TreeParams::lengthRule
inline constexpr std::int32_t kSettingsLineCount = 3 + static_cast<std::int32_t>(kTreeBoxes.size());

// The position of `box` in kTreeBoxes.
inline std::size_t BoxIndex(const TreeBox& box)
{
    return static_cast<std::size_t>(&box - kTreeBoxes.data());
}

// ---------------------------------------------------------------------------
// What the compiler checks of the two tables

namespace dialog_table_checks {

consteval bool ParentsComeFirst()
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].Parent.empty()) continue;
        const std::size_t parent = ControlIndex(kControls[i].Parent);
        if (parent >= i) return false;
        const ControlKind kind = kControls[parent].Kind;
        if (kind != ControlKind::Panel && kind != ControlKind::GroupBox) return false;
    }
    return true;
}

consteval bool NamesAreUnique()
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (ControlIndex(kControls[i].Name) != i) return false;
    }
    for (std::size_t i = 0; i < kTreeBoxes.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (kTreeBoxes[i].Name == kTreeBoxes[j].Name || kTreeBoxes[i].Control == kTreeBoxes[j].Control)
                return false;
        }
    }
    return true;
}

consteval bool EveryBoxIsAnEditBox()
{
    for (const TreeBox& box : kTreeBoxes) {
        const std::size_t i = ControlIndex(box.Control);
        if (i == kNoControl || kControls[i].Kind != ControlKind::Edit) return false;
    }
    return true;
}

// Lines 1 to kSettingsLineCount, each held by exactly one value.
consteval bool SettingsLinesAreOneEach()
{
    std::array<int, kSettingsLineCount + 1> uses{};
    const auto use = [&uses](std::int32_t line) {
        if (line < 1 || line > kSettingsLineCount) return false;
        ++uses[static_cast<std::size_t>(line)];
        return true;
    };
    if (!use(kSettingsLeftLine) || !use(kSettingsTopLine) || !use(kSettingsLengthRuleLine)) return false;
    for (const TreeBox& box : kTreeBoxes) {
        if (!use(box.SettingsLine)) return false;
    }
    for (std::size_t line = 1; line < uses.size(); ++line) {
        if (uses[line] != 1) return false;
    }
    return true;
}

static_assert(ParentsComeFirst(), "a control's parent is a panel or group box listed before it");
static_assert(NamesAreUnique(), "every control and every box has a name of its own");
static_assert(EveryBoxIsAnEditBox(), "a box's control is an edit box");
static_assert(SettingsLinesAreOneEach(), "the settings file's lines are 1..n, one value each");

}  // namespace dialog_table_checks
