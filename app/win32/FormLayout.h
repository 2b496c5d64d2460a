// The dialog's layout on a monitor: where a control of the dialog table
// lies on the form, and the one rule that turns the table's 96-DPI pixels
// into a monitor's pixels. No window-system type: the Win32 form places its
// controls with these, and the tests check them without a window.
#pragma once

#include "app/DialogTable.h"

#include <cstdint>
#include <string_view>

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
