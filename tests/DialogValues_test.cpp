// The boxes' texts: the full-width forms an input method types, read as
// ASCII, and nothing else changed.
#include "app/DialogValues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

const TreeBox& BoxOf(std::string_view control)
{
    for (const TreeBox& box : kTreeBoxes) {
        if (box.Control == control) return box;
    }
    throw std::logic_error("no box in this control");
}

TEST(AsciiNumberFormsTest, FullWidthDigitsStopAndSignsOnly)
{
    struct Case {
        std::u16string typed, read;
    };
    const Case cases[] = {
        {u"０１２３４５６７８９", u"0123456789"},
        {u"－１２．５", u"-12.5"},
        {u"＋３", u"+3"},
        {u"4５", u"45"},  // half- and full-width mixed
        // The neighbours of the folded ranges stay: ／ and ： around the digits,
        // the full-width comma between plus and minus, the minus sign U+2212,
        // the ideographic full stop, the full-width E and $.
        {u"／：，\u2212。Ｅ＄", u"／：，\u2212。Ｅ＄"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(AsciiNumberForms(c.typed), c.read);
}

// Typed text is folded; the settings file's text is read as it stands.
TEST(StoreTextTest, TypedTextIsFoldedSettingsTextIsNot)
{
    const TreeBox& levels = BoxOf("Edit1");
    const TreeBox& ratio = BoxOf("Edit4");
    TreeParams p;
    StoreTypedText(p, levels, u"１２");
    StoreTypedText(p, ratio, u"０．２５");
    EXPECT_EQ(p.levels, 12);
    EXPECT_EQ(p.ratio, 0.25);
    StoreValueText(p, levels, u"１２");
    EXPECT_EQ(p.levels, 0);
    EXPECT_EQ(ValueText(p, ratio), u"0.25");
}

}  // namespace
