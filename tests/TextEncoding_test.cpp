// The encodings a text file is written in: the byte-order mark and the
// encoder of each, the same bytes whether a text is encoded whole or as
// lines, and what reading gives back.
#include "support/NamedCases.h"
#include "support/TempDir.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using namespace std::string_literals;

struct EncodeCase {
    const char* name;
    ramus::TextEncoding encoding;
    std::u16string text;
    std::string bytes;  // of the whole file
};

class EncodeTextFileTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTextFileTest, GivesTheMarkThenTheText)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(ramus::EncodeTextFile(c.text, c.encoding), c.bytes);
    // What is written reads back as the same text in the same encoding.
    const ramus::DecodedText back = ramus::DecodeText(c.bytes);
    EXPECT_EQ(back.encoding, c.encoding);
    EXPECT_EQ(back.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTextFileTest,
    ::testing::Values(EncodeCase{"AnsiHasNoMark", ramus::TextEncoding::Ansi, u"a道\r\n", "a\x93\xB9\r\n"},
                      EncodeCase{"Utf8", ramus::TextEncoding::Utf8Bom, u"a道\r\n",
                                 "\xEF\xBB\xBF"
                                 "a\xE9\x81\x93\r\n"},
                      EncodeCase{"Utf16LE", ramus::TextEncoding::Utf16LE, u"a道\U0001F600",
                                 "\xFF\xFE"
                                 "a\0\x53\x90\x3D\xD8\x00\xDE"s},
                      EncodeCase{"Utf16BE", ramus::TextEncoding::Utf16BE, u"a道\U0001F600",
                                 "\xFE\xFF\0a\x90\x53\xD8\x3D\xDE\x00"s},
                      EncodeCase{"EmptyUtf16LEIsItsMark", ramus::TextEncoding::Utf16LE, u"", "\xFF\xFE"},
                      EncodeCase{"EmptyAnsiIsNothing", ramus::TextEncoding::Ansi, u"", ""}),
    test_support::CaseName);

// The line writer copies ASCII lines as bytes and switches to the encoder at
// the first other line; in every encoding its file must be the bytes of the
// lines joined, each with CR LF, as one text.
class LinesTest : public ::testing::TestWithParam<ramus::TextEncoding> {};

TEST_P(LinesTest, AreTheTextOfTheLinesJoined)
{
    test_support::TempDir dir;
    ASSERT_TRUE(dir.Made());
    const std::vector<std::vector<std::u16string>> buffers{
        {}, {u""}, {u"lg0", u"0 0 100 0"}, {u"lg0", u"ch 0 0 1 0 \"道路", u"ly1", u""}, {u"\"é", u"hq"}};
    for (const auto& lines : buffers) {
        std::u16string joined;
        for (const auto& l : lines) joined += l + u"\r\n";
        ASSERT_TRUE(ramus::ReplaceFileWithLines(dir.Name("out.txt"), lines, GetParam()));
        EXPECT_EQ(test_support::ReadFile(dir.Path("out.txt")), ramus::EncodeTextFile(joined, GetParam()))
            << lines.size() << " lines";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, LinesTest,
                         ::testing::Values(ramus::TextEncoding::Ansi, ramus::TextEncoding::Utf8Bom,
                                           ramus::TextEncoding::Utf16LE, ramus::TextEncoding::Utf16BE));

}  // namespace
