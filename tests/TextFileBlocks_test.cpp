// Reading a text file a block at a time against reading it whole: the same
// lines, decoded, whatever the block size and wherever the block boundaries
// fall, and the same failures.
#include "util/TextFileBlocks.h"

#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ramus::TextFileBlocks;

// The lines of a whole-file read, as the tool's readers take them.
std::vector<std::u16string> WholeFileLines(const std::u16string& path, bool& ok)
{
    std::vector<std::u16string> lines;
    ramus::DecodedText d;
    ok = ramus::ReadTextFile(path, d);
    ramus::ForEachLine(d.text, [&](std::u16string_view l) { lines.emplace_back(l); });
    return lines;
}

// The same lines a block at a time, each decoded on its own.
std::vector<std::u16string> BlockLines(const std::u16string& path, std::size_t block, bool& ok,
                                       std::size_t* largestBuffer = nullptr)
{
    std::vector<std::u16string> lines;
    TextFileBlocks blocks(block);
    ok = blocks.Open(path) == ramus::FileReadFailure::None;
    if (!ok) return lines;
    if (blocks.IsUtf16()) {
        ramus::DecodedText d;
        ok = blocks.ReadWhole(d);
        ramus::ForEachLine(d.text, [&](std::u16string_view l) { lines.emplace_back(l); });
        return lines;
    }
    ok = ramus::ForEachLineOfFile(blocks, [&](std::string_view l) {
        lines.push_back(ramus::DecodeAs(l, blocks.Encoding()));
        if (largestBuffer) *largestBuffer = std::max(*largestBuffer, blocks.BufferSize());
    });
    return lines;
}

class TextFileBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }

    // Writes `bytes` and expects the same lines from both reads.
    void ExpectSameLines(const std::string& bytes, std::size_t block)
    {
        test_support::WriteFile(dir_.Path("f.txt"), bytes);
        const std::u16string name = dir_.Name("f.txt");
        bool wholeOk = false, blockOk = false;
        const auto whole = WholeFileLines(name, wholeOk);
        const auto parts = BlockLines(name, block, blockOk);
        ASSERT_TRUE(wholeOk);
        ASSERT_TRUE(blockOk);
        ASSERT_EQ(parts, whole) << "block " << block << ", " << bytes.size() << " bytes";
    }

    test_support::TempDir dir_;
};

// Lines of every ending, empty lines, a line longer than the block, UTF-8
// and CP932 characters, invalid bytes and a NUL, after `pad` bytes that move
// every break across every offset of the block.
TEST_F(TextFileBlocksTest, LinesStraddlingBlocksAtEveryOffset)
{
    const std::string body = "hk 1\r\nlc3\rlt2\n\r\n\n\r\r" + std::string(40, 'L') +
                             "\r\nch 0 0 1 0 \"\xE5\xB1\x85\xE9\x96\x93\r\n\x82\xA0\x82\xA2 \x81\r\n"
                             "\xE3\x81 \xC0\xAF\x80\r\nlast";
    for (const std::string& mark : {std::string(), std::string(ramus::kUtf8Bom)}) {
        for (std::size_t block : {1, 2, 3, 4, 5, 7, 8, 16}) {
            for (std::size_t pad = 0; pad <= 2 * block + 1; ++pad) {
                const std::string padded = mark + std::string(pad, 'p') + body;
                ExpectSameLines(padded, block);
                ExpectSameLines(padded + "\r\n", block);
                ExpectSameLines(padded + "\r", block);
                ExpectSameLines(padded + std::string(1, '\0') + "after\r\nthe NUL", block);
            }
        }
    }
}

TEST_F(TextFileBlocksTest, RandomFilesAtSmallBlocks)
{
    // Bytes that matter to the line rules and the codecs, and some that do not.
    static const std::string kBytes =
        std::string("\r\n\r\n \t\"=ab01.\x82\xA0\x81\x40\xE3\x81\x82\xC3\xFF\x80", 24) + std::string(1, '\0');
    std::mt19937 rng(1616);
    std::uniform_int_distribution<std::size_t> length(0, 200), pick(0, kBytes.size() - 1), block(1, 40);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int i = 0; i < 600; ++i) {
        std::string bytes = coin(rng) == 0 ? std::string(ramus::kUtf8Bom) : std::string();
        const std::size_t n = length(rng);
        for (std::size_t k = 0; k < n; ++k) {
            const char b = kBytes[pick(rng)];
            if (b == '\0' && coin(rng) != 0) continue;  // a NUL now and then
            bytes.push_back(b);
        }
        ExpectSameLines(bytes, block(rng));
    }
}

TEST_F(TextFileBlocksTest, Utf16FilesAreReadWhole)
{
    for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
        std::string bytes = mark;
        for (char c : std::string("hk 1\r\nlc3\n")) {
            const char z = '\0';
            bytes += mark[0] == '\xFF' ? std::string{c, z} : std::string{z, c};
        }
        for (std::size_t block : {1, 3, 1 << 20}) ExpectSameLines(bytes, block);
    }
}

TEST_F(TextFileBlocksTest, TheEncodingOfTheMark)
{
    const struct {
        std::string bytes;
        ramus::TextEncoding encoding;
    } cases[] = {{"", ramus::TextEncoding::Ansi},
                 {"\xEF\xBB", ramus::TextEncoding::Ansi},
                 {"\xEF\xBB\xBF", ramus::TextEncoding::Utf8Bom},
                 {"\xEF\xBB\xBFhk", ramus::TextEncoding::Utf8Bom},
                 {"\xFF\xFE", ramus::TextEncoding::Utf16LE},
                 {"\xFE\xFFh", ramus::TextEncoding::Utf16BE},
                 {"hk 1", ramus::TextEncoding::Ansi}};
    for (const auto& c : cases) {
        for (std::size_t block : {1, 2, 1 << 20}) {
            test_support::WriteFile(dir_.Path("f.txt"), c.bytes);
            TextFileBlocks blocks(block);
            ASSERT_EQ(blocks.Open(dir_.Name("f.txt")), ramus::FileReadFailure::None);
            EXPECT_EQ(blocks.Encoding(), c.encoding) << c.bytes << ", block " << block;
            ramus::DecodedText whole;
            ASSERT_TRUE(ramus::ReadTextFile(dir_.Name("f.txt"), whole));
            EXPECT_EQ(blocks.Encoding(), whole.encoding) << c.bytes;
        }
    }
}

// The buffer stays one block while the lines are shorter, and grows only
// for a longer line.
TEST_F(TextFileBlocksTest, OneBufferOfABlock)
{
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += "1234.5 2345.25 3456.125 " + std::to_string(i) + "\r\n";
    test_support::WriteFile(dir_.Path("f.txt"), bytes);
    bool ok = false;
    std::size_t largest = 0;
    EXPECT_EQ(BlockLines(dir_.Name("f.txt"), 4096, ok, &largest).size(), 2000u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(largest, 4096u);

    test_support::WriteFile(dir_.Path("f.txt"), bytes + std::string(10000, 'x') + "\r\n" + bytes);
    largest = 0;
    EXPECT_EQ(BlockLines(dir_.Name("f.txt"), 4096, ok, &largest).size(), 4001u);
    EXPECT_TRUE(ok);
    EXPECT_GE(largest, 10002u);
    EXPECT_LE(largest, 4u * 4096);
}

// The same failures for the same reasons as a whole-file read.
TEST_F(TextFileBlocksTest, FailsWhereReadingTheWholeFileFails)
{
    fs::create_directory(dir_.Path("folder"));
    const struct {
        const char* name;
        ramus::FileReadFailure why;
    } cases[] = {{"missing.txt", ramus::FileReadFailure::Missing}, {"folder", ramus::FileReadFailure::NotAFile}};
    for (const auto& c : cases) {
        TextFileBlocks blocks;
        EXPECT_EQ(blocks.Open(dir_.Name(c.name)), c.why) << c.name;
        ramus::DecodedText d;
        EXPECT_FALSE(ramus::ReadTextFile(dir_.Name(c.name), d));
        EXPECT_EQ(ramus::LastFileReadFailure(), c.why) << c.name;
    }
#ifndef _WIN32
    test_support::WriteFile(dir_.Path("locked.txt"), "hk 1\r\n");
    fs::permissions(dir_.Path("locked.txt"), fs::perms::owner_write);
    const std::u16string locked = dir_.Name("locked.txt");
    EXPECT_EQ(test_support::RunUnprivileged([&] {
                  TextFileBlocks blocks;
                  return blocks.Open(locked) == ramus::FileReadFailure::Permission ? 0 : 1;
              }),
              0);
#endif
}

#ifndef _WIN32

// A pipe without a writer where the file should be (put there after the
// caller found a file): every read fails at once as not a file, instead of
// waiting for a writer that never comes. In a child on an alarm, so that a
// read that waits fails the test instead of hanging the suite.
TEST_F(TextFileBlocksTest, APipeFailsAtOnceAsNotAFile)
{
    const std::string pipe = dir_.Path("JWC_TEMP.TXT").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::u16string name = dir_.Name("JWC_TEMP.TXT");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        constexpr auto kNotAFile = ramus::FileReadFailure::NotAFile;
        TextFileBlocks blocks;
        if (blocks.Open(name) != kNotAFile) ::_exit(1);
        ramus::DecodedText d;
        if (ramus::ReadTextFile(name, d) || ramus::LastFileReadFailure() != kNotAFile) ::_exit(2);
        if (ramus::ReadTextFileStart(name, d, 16) || ramus::LastFileReadFailure() != kNotAFile) ::_exit(3);
        std::string bytes;
        if (ramus::ReadWholeFile(name, bytes) || ramus::LastFileReadFailure() != kNotAFile) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "a read waited for the pipe's writer";
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: blocks, 2: whole text, 3: its start, 4: its bytes";
}

#endif

// A file of exactly the bound is read, to its last byte: a first line, a
// hole of NUL bytes (sparse), and a last line at the very end.
TEST_F(TextFileBlocksTest, AFileOfExactlyTheBoundIsReadToItsEnd)
{
    const std::string last = "\r\nend";
    test_support::WriteFile(dir_.Path("bound.txt"), "hk 1\r\n");
    std::error_code ec;
    fs::resize_file(dir_.Path("bound.txt"), ramus::kMaxTextFileBytes - last.size(), ec);
    if (ec) GTEST_SKIP() << "no sparse file of 1 GiB here: " << ec.message();
    {
        std::ofstream out(dir_.Path("bound.txt"), std::ios::binary | std::ios::app);
        out << last;
        ASSERT_TRUE(out.flush());
    }
    ASSERT_EQ(fs::file_size(dir_.Path("bound.txt")), ramus::kMaxTextFileBytes);
    TextFileBlocks blocks;
    ASSERT_EQ(blocks.Open(dir_.Name("bound.txt")), ramus::FileReadFailure::None);
    std::size_t total = 0;
    std::string lastPart;
    std::string_view part;
    bool read = true;
    while ((read = blocks.NextPart(part)) && !part.empty()) {
        total += part.size();
        lastPart = part;
    }
    EXPECT_TRUE(read) << static_cast<int>(blocks.Failure());
    EXPECT_EQ(total, ramus::kMaxTextFileBytes);
    EXPECT_EQ(lastPart, "end");  // the line after the last break
}

// Past the bound of a whole-file read the file is not read at all, though
// its first block alone would fit.
TEST_F(TextFileBlocksTest, AFileLargerThanTheBoundFails)
{
    test_support::WriteFile(dir_.Path("huge.txt"), "hk 1\r\n");
    std::error_code ec;
    fs::resize_file(dir_.Path("huge.txt"), ramus::kMaxTextFileBytes + 1, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 1 GiB here: " << ec.message();
    TextFileBlocks blocks;
    EXPECT_EQ(blocks.Open(dir_.Name("huge.txt")), ramus::FileReadFailure::TooLarge);
    ramus::DecodedText d;
    EXPECT_FALSE(ramus::ReadTextFile(dir_.Name("huge.txt"), d));
    EXPECT_EQ(ramus::LastFileReadFailure(), ramus::FileReadFailure::TooLarge);
}

}  // namespace
