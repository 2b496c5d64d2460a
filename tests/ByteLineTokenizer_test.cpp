// The reader's tokenizer over bytes against the tokenizer over the decoded
// line: where it splits a line itself, every token decodes to the token that
// the decoded line gives, in UTF-8 and in the ANSI code page.
#include "jww/internal/ByteLineTokenizer.h"

#include "jww/internal/LineTokenizer.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Result = ByteLineTokenizer::Result;

std::string Printable(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

// Tokenizes `line` both ways; returns what the byte tokenizer did.
Result ExpectSameTokens(std::string_view line, ramus::TextEncoding encoding)
{
    ByteLineTokenizer bytes(encoding);
    LineTokenizer wide;
    const Result r = bytes.Tokenize(line);
    const std::u16string decoded = ramus::DecodeAs(line, encoding);  // the wide tokens' storage
    const bool kept = wide.Tokenize(decoded);
    if (r == Result::WidePath) return r;
    EXPECT_EQ(r == Result::Tokens, kept) << Printable(line);
    if (r != Result::Tokens || !kept) return r;
    EXPECT_EQ(bytes.Count(), wide.Count()) << Printable(line);
    EXPECT_EQ(bytes.Keyword(), wide.Keyword()) << Printable(line);
    for (std::int32_t k = 0; k < std::max(bytes.Count(), wide.Count()) + 1; ++k) {
        EXPECT_EQ(bytes.Text(k), wide.Text(k)) << Printable(line) << ", token " << k;
    }
    return r;
}

TEST(ByteLineTokenizerTest, WhichLinesItSplits)
{
    const struct {
        const char* line;
        Result result;
    } cases[] = {
        {"0 0 100 50", Result::Tokens},
        {"  ci\t10  20 5 ", Result::Tokens},
        {"ch 0 0 1 0 \"\xE5\xB1\x85\xE9\x96\x93 8\xE7\x95\xB3", Result::Tokens},  // a text after the quote
        {"BL 10 20 \xE6\x89\x89", Result::Tokens},                                // a name that is a token
        {"cn\"$Arial Black", Result::Tokens},                                     // a quote inside token 0
        {"ch 1 2 3 4 a\"b \"c", Result::Tokens},
        {"ch 1 2 3 4 a=b c", Result::Tokens},
        {"", Result::Ignored},
        {" \t ", Result::Ignored},
        {"\"", Result::Ignored},
        {"\"abc", Result::Tokens},
        {"file=C:\\plan a.jww", Result::WidePath},  // the drawing file's name
        {"xfile=abc", Result::WidePath},
        {"cn\"$\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4", Result::WidePath},  // a keyword not in ASCII
        {"\xE5\xB1\x85 1 2 3", Result::WidePath},
        {"hk\x01 2", Result::WidePath},                   // a control character is dropped
        {"ch 1 2 3 4 \"a\tb", Result::WidePath},          // and a tab after the quote
        {"ch 1 2 3 4 \xE5\xB1\"\x85", Result::WidePath},  // a quote inside a character's bytes
        {"ch 1 2 3 4 \x7F", Result::Tokens},
    };
    for (const auto& c : cases) {
        for (const ramus::TextEncoding e : {ramus::TextEncoding::Utf8Bom, ramus::TextEncoding::Ansi}) {
            EXPECT_EQ(ExpectSameTokens(c.line, e), c.result) << Printable(c.line);
        }
    }
}

// Every control character, the blank and DEL between two letters, while
// the line is split and after a quote, early in a short line and far into
// a long one (read a block at a time): the tokens both tokenizers give are
// exactly these. While splitting, a blank or a tab separates and any other
// control character is dropped; after a quote every control character, the
// tab too, is dropped and the blank stays. DEL is always kept.
TEST(ByteLineTokenizerTest, WhatControlCharactersDoWhileSplittingAndAfterAQuote)
{
    for (int c = 0; c <= 0x7F; c = c == 0x20 ? 0x7F : c + 1) {
        const std::string unit(1, static_cast<char>(c));
        for (const std::string pad : {"", "0123456789ABCDEFGHIJ"}) {
            for (const bool quoted : {false, true}) {
                const std::string line = "ch 1 2 3 4 " + std::string(quoted ? "\"" : "") + pad + "a" + unit + "b";
                std::vector<std::string> expected = {"ch", "1", "2", "3", "4"};
                if (c == 0x7F || (quoted && c == ' ')) {
                    expected.push_back(pad + "a" + unit + "b");
                } else if (!quoted && (c == ' ' || c == '\t')) {
                    expected.insert(expected.end(), {pad + "a", "b"});
                } else {
                    expected.push_back(pad + "ab");
                }
                SCOPED_TRACE(Printable(line));

                LineTokenizer wide;
                const std::u16string decoded(line.begin(), line.end());  // ASCII
                ASSERT_TRUE(wide.Tokenize(decoded));
                std::vector<std::string> got;
                for (std::int32_t k = 0; k < wide.Count(); ++k) {
                    const std::u16string_view t = wide.Text(k);
                    got.emplace_back(t.begin(), t.end());
                }
                EXPECT_EQ(got, expected) << "the decoded line's tokenizer";

                // The bytes' tokenizer leaves a line with a dropped character
                // to the decoded line's; what it splits itself must be exact.
                ByteLineTokenizer bytes(ramus::TextEncoding::Utf8Bom);
                const Result r = bytes.Tokenize(line);
                ASSERT_NE(r, Result::Ignored);
                if (r == Result::WidePath) continue;
                got.clear();
                for (std::int32_t k = 0; k < bytes.Count(); ++k) got.emplace_back(bytes.Bytes(k));
                EXPECT_EQ(got, expected) << "the bytes' tokenizer";
            }
        }
    }
}

TEST(ByteLineTokenizerTest, TheTokenLimit)
{
    std::string line = "hrgb";
    for (int i = 0; i < 500; ++i) (line += ' ') += std::to_string(i);
    line += " \"x\x01";
    ByteLineTokenizer t(ramus::TextEncoding::Utf8Bom);
    ASSERT_EQ(ExpectSameTokens(line, ramus::TextEncoding::Utf8Bom), Result::Tokens);
    ASSERT_EQ(t.Tokenize(line), Result::Tokens);
    EXPECT_EQ(t.Count(), ByteLineTokenizer::kMaxTokens);
    EXPECT_EQ(t.Bytes(399), "398");
    // The 400th token takes the rest after a quote.
    line = "hrgb";
    for (int i = 0; i < 398; ++i) (line += ' ') += std::to_string(i);
    line += " \"a b";
    ASSERT_EQ(ExpectSameTokens(line, ramus::TextEncoding::Ansi), Result::Tokens);
    ASSERT_EQ(t.Tokenize(line), Result::Tokens);
    EXPECT_EQ(t.Bytes(399), "a b");
}

// One tokenizer decodes text after text in one buffer: each text is whole
// and alone (nothing of a longer one before it), and its string takes about
// the room of its code units, not one unit per byte.
TEST(ByteLineTokenizerTest, TextsDecodedOneAfterAnotherAreExactCopies)
{
    struct Case {
        ramus::TextEncoding encoding;
        std::string longText;   // 12 characters
        std::string shortText;  // 2 characters
    };
    const Case cases[] = {
        {ramus::TextEncoding::Utf8Bom,
         "\xE5\xB1\x85\xE9\x96\x93\xE3\x83\xBB\xE5\xAF\x9D\xE5\xAE\xA4\xE3\x83\xBB"
         "\xE5\x8F\xB0\xE6\x89\x80\xE3\x83\xBB\xE6\xB5\xB4\xE5\xAE\xA4\xE3\x83\xBB",
         "\xE7\x95\xB3x"},
        {ramus::TextEncoding::Ansi,
         "\x8B\x8F\x8A\xD4\x81\x45\x90\x51\x8E\xBA\x81\x45\x91\xE4\x8F\x8A\x81\x45"
         "\x97\x81\x8E\xBA\x81\x45",
         "\x8F\xE4x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding == ramus::TextEncoding::Ansi ? "ANSI" : "UTF-8");
        ByteLineTokenizer t(c.encoding);
        for (const std::string* text : {&c.longText, &c.shortText, &c.longText, &c.shortText}) {
            const std::string line = "ch 0 0 1 0 \"" + *text;
            ASSERT_EQ(t.Tokenize(line), Result::Tokens);
            const std::u16string decoded = t.Text(5);
            EXPECT_EQ(decoded, ramus::DecodeAs(*text, c.encoding));
            EXPECT_EQ(decoded.size(), text == &c.longText ? 12u : 2u);
            EXPECT_LE(decoded.capacity(), std::max<std::size_t>(decoded.size() + 4, 15));
        }
    }
}

// Random lines of the bytes that matter: separators, quotes, equals signs,
// control characters, ASCII that is a CP932 trail byte, lead bytes, UTF-8
// sequences whole and cut, and invalid bytes.
TEST(ByteLineTokenizerTest, RandomLinesAsTheDecodedLineSplits)
{
    static const std::vector<std::string> kPieces = {" ",
                                                     " ",
                                                     "\t",
                                                     "\"",
                                                     "=",
                                                     "\x01",
                                                     "a",
                                                     "hk",
                                                     "ci",
                                                     "1.5",
                                                     "-2",
                                                     "@",
                                                     "\\",
                                                     "~",
                                                     "\x7F",
                                                     "\x81\x40",
                                                     "\x82\xA0",
                                                     "\x81",
                                                     "\x85\x82",
                                                     "\xA0",
                                                     "\xB1",
                                                     "\xFD",
                                                     "\xE5\xB1\x85",
                                                     "\xE5\xB1",
                                                     "\xF0\x9F\x98\x80",
                                                     "\xC0\xAF",
                                                     "\xED\xA0\x80",
                                                     "\x80",
                                                     "\xEF\xBD\xB1"};
    std::mt19937 rng(4016);
    std::uniform_int_distribution<std::size_t> length(0, 14), pick(0, kPieces.size() - 1);
    int split[2] = {0, 0};
    for (int i = 0; i < 40000; ++i) {
        std::string line;
        const std::size_t n = length(rng);
        for (std::size_t k = 0; k < n; ++k) line += kPieces[pick(rng)];
        for (const ramus::TextEncoding e : {ramus::TextEncoding::Utf8Bom, ramus::TextEncoding::Ansi}) {
            const Result r = ExpectSameTokens(line, e);
            if (r != Result::WidePath) ++split[e == ramus::TextEncoding::Ansi];
            if (testing::Test::HasFailure()) return;
        }
    }
    // A good part of these lines is split as bytes (most of the rest start
    // with a byte from 0x80 up or hold a control character).
    EXPECT_GT(split[0], 4000);
    EXPECT_GT(split[1], 4000);
}

}  // namespace
