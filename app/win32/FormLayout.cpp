// The dialog's layout rules: parent offsets and scaling to a monitor's DPI.
#include "app/win32/FormLayout.h"

namespace {

LayoutRect ParentRect(ControlParent parent)
{
    switch (parent) {
        case ControlParent::Form:
            return {};
        case ControlParent::Panel1:
            return FormRect(*FindControl("Panel1"));
        case ControlParent::GroupBox1:
            return FormRect(*FindControl("GroupBox1"));
        case ControlParent::Panel2:
            return FormRect(*FindControl("Panel2"));
    }
    return {};
}

}  // namespace

const ControlDesign* FindControl(std::string_view name)
{
    for (const ControlDesign& c : kControls) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

LayoutRect FormRect(const ControlDesign& design)
{
    const LayoutRect parent = ParentRect(design.Parent);
    return {parent.Left + design.Rect.Left, parent.Top + design.Rect.Top, design.Rect.Width, design.Rect.Height};
}

std::int32_t ScalePixels(std::int32_t value, std::int32_t dpi)
{
    const std::int64_t scaled = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi));
}

LayoutRect ScaleRect(const LayoutRect& rect, std::int32_t dpi)
{
    const std::int32_t left = ScalePixels(rect.Left, dpi);
    const std::int32_t top = ScalePixels(rect.Top, dpi);
    return {left, top, ScalePixels(rect.Left + rect.Width, dpi) - left, ScalePixels(rect.Top + rect.Height, dpi) - top};
}
