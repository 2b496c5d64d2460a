// The dialog's layout as designed: every control's kind, parent, position,
// size and caption in 96-DPI pixels, in tab order, and the one rule that
// turns those pixels into a monitor's pixels. No window-system type: the
// Win32 form builds its controls from this table, and the tests check the
// table against the design without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class ControlKind { Panel, Label, Edit, GroupBox, Radio, Button };
// The windows that hold controls. The form's controls are all children of
// the form itself; the panels and the group box are only drawn, and their
// children's positions are relative to them.
enum class ControlParent { Form, Panel1, GroupBox1, Panel2 };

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
    ControlParent Parent;
    LayoutRect Rect;           // relative to the parent, 96-DPI pixels
    std::u16string_view Text;  // caption; "&" marks the Alt key
};

// The form's client area and its font height, 96-DPI pixels.
inline constexpr std::int32_t kClientWidth = 281;
inline constexpr std::int32_t kClientHeight = 238;
inline constexpr std::int32_t kFontPixels = 13;
inline constexpr std::int32_t kDesignDpi = 96;

// Every control, in tab order (the labels, never focused, after the rest).
inline constexpr std::array<ControlDesign, 20> kControls{{
    {"Panel1", ControlKind::Panel, ControlParent::Form, {0, 0, 281, 197}, u""},
    {"Panel2", ControlKind::Panel, ControlParent::Form, {0, 197, 281, 41}, u""},
    {"Edit1", ControlKind::Edit, ControlParent::Panel1, {56, 8, 57, 21}, u""},
    {"Edit2", ControlKind::Edit, ControlParent::Panel1, {56, 32, 57, 21}, u""},
    {"GroupBox1", ControlKind::GroupBox, ControlParent::Panel1, {16, 56, 257, 74}, u"第１節長さ"},
    {"RadioButton1", ControlKind::Radio, ControlParent::GroupBox1, {8, 16, 201, 17}, u"指定２点間距離の(1/節数)"},
    {"RadioButton2", ControlKind::Radio, ControlParent::GroupBox1, {8, 40, 97, 17}, u"指定長さ："},
    {"Edit3", ControlKind::Edit, ControlParent::GroupBox1, {104, 40, 73, 24}, u""},
    {"Edit4", ControlKind::Edit, ControlParent::Panel1, {168, 132, 81, 21}, u""},
    {"Button1", ControlKind::Button, ControlParent::Panel2, {4, 4, 85, 35}, u"ＯＫ (&Y)"},
    {"Button2", ControlKind::Button, ControlParent::Panel2, {100, 4, 130, 35}, u"キャンセル (&N)"},
    {"LabelM", ControlKind::Label, ControlParent::Panel1, {1, 180, 279, 16}, u""},
    {"Label1", ControlKind::Label, ControlParent::Panel1, {8, 12, 38, 16}, u"節数："},
    {"Label4", ControlKind::Label, ControlParent::Panel1, {126, 10, 52, 16}, u"（1～15）"},
    {"Label2", ControlKind::Label, ControlParent::Panel1, {8, 36, 38, 16}, u"角度："},
    {"Label3", ControlKind::Label, ControlParent::Panel1, {120, 32, 130, 16}, u"°（広がり角度の半分）"},
    {"Label6", ControlKind::Label, ControlParent::GroupBox1, {184, 44, 52, 16}, u"実寸mm"},
    {"Label7", ControlKind::Label, ControlParent::Panel1, {16, 136, 140, 16}, u"第２～節長さ：　前節の"},
    {"Label8", ControlKind::Label, ControlParent::Panel1, {256, 136, 15, 16}, u"倍"},
    {"Label5", ControlKind::Label, ControlParent::Panel1, {16, 160, 220, 16}, u"※重複線作図チェックは行われません"},
}};

// The control named `name`, or null.
const ControlDesign* FindControl(std::string_view name);

// `design`'s rectangle relative to the form's client area (its parents'
// offsets added), 96-DPI pixels.
LayoutRect FormRect(const ControlDesign& design);

// 96-DPI pixels on a monitor of `dpi`: value × dpi / 96, rounded to the
// nearest pixel (halves away from zero).
std::int32_t ScalePixels(std::int32_t value, std::int32_t dpi);

// A rectangle on a monitor of `dpi`. Edges are scaled, not sizes, so that
// controls that touch at 96 DPI still touch and none overlaps anew.
LayoutRect ScaleRect(const LayoutRect& rect, std::int32_t dpi);
