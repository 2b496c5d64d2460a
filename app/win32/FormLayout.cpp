// The dialog's layout rules: parent offsets and scaling to a monitor's DPI.
#include "app/win32/FormLayout.h"

namespace {

LayoutRect ParentRect(std::string_view parent)
{
    // FormRect and this call each other up the chain of parents. An empty or unknown parent name
    // ends it with a zero offset, so a parent loop in the table would never end.
    const ControlDesign* design = parent.empty() ? nullptr : FindControl(parent);
    return design != nullptr ? FormRect(*design) : LayoutRect{};
}

}  // namespace

const ControlDesign* FindControl(std::string_view name)
{
    const std::size_t i = ControlIndex(name);
    return i == kNoControl ? nullptr : &kControls[i];
}

LayoutRect FormRect(const ControlDesign& design)
{
    const LayoutRect parent = ParentRect(design.Parent);
    return {parent.Left + design.Rect.Left, parent.Top + design.Rect.Top, design.Rect.Width, design.Rect.Height};
}

std::int32_t ScalePixels(std::int32_t value, std::int32_t dpi)
{
    // 64 bits, so that the product cannot overflow.
    const std::int64_t scaled = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    // Division truncates towards zero, so a negative value is rounded by its magnitude: -13 at 144
    // DPI gives -20, mirroring 13.
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi));
}

LayoutRect ScaleRect(const LayoutRect& rect, std::int32_t dpi)
{
    const std::int32_t left = ScalePixels(rect.Left, dpi);
    const std::int32_t top = ScalePixels(rect.Top, dpi);
    // Left 1, width 1 at 144 DPI: edges 2 and 3, so width 1, not 2.
    return {left, top, ScalePixels(rect.Left + rect.Width, dpi) - left, ScalePixels(rect.Top + rect.Height, dpi) - top};
}
