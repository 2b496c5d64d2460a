// The documents that tell users how long the settings file is: every place
// that states its number of lines states the dialog table's count, spelled
// as that document spells it. A new value in the table fails here until the
// documents say so too.
#include "app/DialogTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr auto kCardinals = std::to_array<std::string_view>(
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"});
constexpr auto kOrdinals =
    std::to_array<std::string_view>({"zeroth", "first", "second", "third", "fourth", "fifth", "sixth", "seventh",
                                     "eighth", "ninth", "tenth", "eleventh", "twelfth"});
static_assert(static_cast<std::size_t>(kSettingsLineCount) < kCardinals.size() && kCardinals.size() == kOrdinals.size(),
              "spell the settings file's line count in kCardinals and kOrdinals");

// A statement of the count in a document: `pattern` with "{words}",
// "{ordinal}" or "{digits}" where the count stands, as words ("seven"), as
// an ordinal ("seventh") or in digits ("7"). Runs of blanks and line breaks
// compare as one blank, so that a reflowed paragraph still matches.
struct CountStatement {
    const char* document;  // relative to the project's root
    std::string_view pattern;
    friend void PrintTo(const CountStatement& s, std::ostream* os) { *os << s.document << ": " << s.pattern; }
};

const CountStatement kStatements[] = {
    {"README.md", "its first {words} lines are taken: lines after the {ordinal} are ignored"},
    {"app/win32/README.txt", "（{digits}行のテキスト）"},
    {"app/win32/README.txt", "({words} lines of text)"},
};

std::string OneBlankBetweenWords(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

std::string WithTheCount(std::string_view pattern)
{
    const auto count = static_cast<std::size_t>(kSettingsLineCount);
    std::string text(pattern);
    ReplaceAll(text, "{words}", kCardinals[count]);
    ReplaceAll(text, "{ordinal}", kOrdinals[count]);
    ReplaceAll(text, "{digits}", std::to_string(count));
    return OneBlankBetweenWords(text);
}

std::filesystem::path ProjectRoot()
{
    return std::filesystem::path(RAMUS_TEST_DATA_DIR).parent_path().parent_path();
}

class DatFileDocs : public ::testing::TestWithParam<CountStatement> {};

TEST_P(DatFileDocs, StateTheTablesLineCount)
{
    const CountStatement& s = GetParam();
    const std::optional<std::string> document = test_support::ReadFile(ProjectRoot() / s.document);
    ASSERT_TRUE(document.has_value()) << s.document;
    const std::string expected = WithTheCount(s.pattern);
    EXPECT_NE(OneBlankBetweenWords(*document).find(expected), std::string::npos)
        << s.document << " does not say \"" << expected << "\"";
}

INSTANTIATE_TEST_SUITE_P(Documents, DatFileDocs, ::testing::ValuesIn(kStatements));

// The pattern's placeholders become the count, and only a statement of
// that count matches.
TEST(DatFileDocsPattern, MatchesOnlyTheCount)
{
    const std::string count = std::string(kCardinals[static_cast<std::size_t>(kSettingsLineCount)]);
    const std::string other = std::string(kCardinals[static_cast<std::size_t>(kSettingsLineCount) - 1]);
    EXPECT_EQ(WithTheCount("({words}  lines\r\n of text)"), "(" + count + " lines of text)");
    EXPECT_EQ(OneBlankBetweenWords("(" + other + " lines of text)").find(WithTheCount("({words} lines of text)")),
              std::string::npos);
}

}  // namespace
