// A font name is kept to jww::kFontNameUnits UTF-16 units wherever the
// exchange object keeps one: read from the host's file (CurFont, the font in
// force, each text's own copy), written by S_Font, set by A_Font. The bound
// never cuts a surrogate pair in half.
#include "jww/FontName.h"
#include "CommandLines.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using jww::BoundedFontName;
using jww::kFontNameUnits;

constexpr char16_t kHigh = 0xD83D;  // U+1F600 as a pair
constexpr char16_t kLow = 0xDE00;

std::u16string Fs(std::size_t n)
{
    return std::u16string(n, u'F');
}

TEST(FontName, BoundKeepsWholeCharacters)
{
    struct Case {
        const char* name;
        std::u16string in;
        std::u16string kept;
    };
    const Case cases[] = {
        {"a short name", u"Gothic", u"Gothic"},
        {"exactly the bound", Fs(kFontNameUnits), Fs(kFontNameUnits)},
        {"one unit over", Fs(kFontNameUnits + 1), Fs(kFontNameUnits)},
        {"far over", Fs(8000), Fs(kFontNameUnits)},
        {"a pair across the bound", Fs(kFontNameUnits - 1) + kHigh + kLow, Fs(kFontNameUnits - 1)},
        {"a pair ending at the bound", Fs(kFontNameUnits - 2) + kHigh + kLow + u'F',
         Fs(kFontNameUnits - 2) + kHigh + kLow},
        {"a lone high half of the input", Fs(kFontNameUnits - 1) + kHigh + u'F', Fs(kFontNameUnits - 1) + kHigh},
        {"a high half last, within the bound", Fs(kFontNameUnits - 1) + kHigh, Fs(kFontNameUnits - 1) + kHigh},
    };
    for (const Case& c : cases) EXPECT_EQ(std::u16string(BoundedFontName(c.in)), c.kept) << c.name;
}

// The host's file names a font far too long, twice: the first becomes the
// host's current font, the second only the font in force; each text keeps
// the bounded name in force.
TEST(FontName, ReadNamesAreBounded)
{
    test_support::TempDir dir;
    const std::string first =
        "\xEF\xBB\xBF"
        "cn\"$" +
        std::string(kFontNameUnits - 1, 'A') + "\xF0\x9F\x98\x80" + std::string(5000, 'A') + "\r\n";
    test_support::WriteFile(dir.Path("JWC_TEMP.TXT"),
                            first + "ch 0 0 1 0 \"one\r\ncn$" + std::string(8000, 'B') + "\r\nch 0 0 1 0 \"two\r\n");
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(dir.Name("JWC_TEMP.TXT")));
    const std::u16string a(kFontNameUnits - 1, u'A');
    const std::u16string b(kFontNameUnits, u'B');
    EXPECT_EQ(jg.CurFont, a);
    ASSERT_EQ(jg.EntTextN, 2);
    EXPECT_EQ(jg.EntText[0].fo, a);
    EXPECT_EQ(jg.EntText[1].fo, b);
    EXPECT_EQ(TJGdataInternals::Working(jg).Font, b);
}

TEST(FontName, WrittenAndSetNamesAreBounded)
{
    TJGdata jg;
    jg.S_Init();
    jg.S_Font(Fs(1000));
    ASSERT_EQ(CommandLines(jg).size(), 1U);
    EXPECT_EQ(CommandLines(jg)[0], "cn\"$" + std::string(kFontNameUnits, 'F'));
    EXPECT_EQ(TJGdataInternals::Working(jg).Font, Fs(kFontNameUnits));
    jg.S_Font(Fs(2000));  // the same name once bounded: nothing written
    EXPECT_EQ(CommandLines(jg).size(), 1U);

    jg.CurFont = Fs(kFontNameUnits - 1) + kHigh + kLow;  // set by the caller: bounded where it is taken
    jg.A_Font(u"<>");
    jg.A_Text(0, 0, 0, 1, 0, u"text");
    ASSERT_EQ(jg.EntTextN, 1);
    EXPECT_EQ(jg.EntText[0].fo, Fs(kFontNameUnits - 1));
}

// The reference pages state the bound that the code keeps.
TEST(FontName, ReferencePagesStateTheBound)
{
    const std::string bound = "first " + std::to_string(kFontNameUnits) + " UTF-16 units";
    for (const char* page : {"/../../docs/HostFile.md", "/../../docs/Commands.md"}) {
        std::ifstream in(std::string(RAMUS_TEST_DATA_DIR) + page, std::ios::binary);
        ASSERT_TRUE(in) << page;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(bound), std::string::npos) << page;
    }
}

}  // namespace
