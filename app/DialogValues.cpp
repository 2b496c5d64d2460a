// The boxes' values: one conversion each way per kind of number, one range
// test, all driven by the box table.
#include "app/DialogValues.h"

#include "util/MyFunc.h"

#include <cmath>
#include <type_traits>

namespace {

// Calls fn(params.*member) with the box's member, int32 or double.
template <class Params, class Fn>
decltype(auto) WithMember(Params& params, const TreeBox& box, Fn&& fn)
{
    return std::visit([&](auto member) -> decltype(auto) { return fn(params.*member); }, box.Member);
}

}  // namespace

std::u16string ValueText(const TreeParams& params, const TreeBox& box)
{
    return WithMember(params, box, [](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            return FToS(value);
        } else {
            return IToS(value);
        }
    });
}

void StoreValueText(TreeParams& params, const TreeBox& box, std::u16string_view text)
{
    WithMember(params, box, [text](auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            const double v = SToF(text);
            value = std::isfinite(v) ? v : 0.0;
        } else {
            value = SToI(text);
        }
    });
}

std::u16string AsciiNumberForms(std::u16string_view text)
{
    std::u16string out(text);
    // U+FF10..U+FF19, U+FF0E, U+FF0B, U+FF0D: what a Japanese input method
    // types for digits, the full stop, plus and minus.
    for (char16_t& c : out) {
        if (c >= u'\uFF10' && c <= u'\uFF19') {
            c = static_cast<char16_t>(u'0' + (c - u'\uFF10'));
        } else if (c == u'\uFF0E') {
            c = u'.';
        } else if (c == u'\uFF0B') {
            c = u'+';
        } else if (c == u'\uFF0D') {
            c = u'-';
        }
    }
    return out;
}

void StoreTypedText(TreeParams& params, const TreeBox& box, std::u16string_view typed)
{
    StoreValueText(params, box, AsciiNumberForms(typed));
}

const TreeBox* FirstRefusedBox(const TreeParams& params)
{
    for (const TreeBox& box : kTreeBoxes) {
        const double value = WithMember(params, box, [](const auto& v) { return static_cast<double>(v); });
        if (!box.Accepted.Contains(value)) return &box;
    }
    return nullptr;
}
