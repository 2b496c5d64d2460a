// The output file: the command buffer written over the host's temp file.
#include "jww/JwwGaibu.h"

#include "jww/AnswerEncoding.h"
#include "support/NamedCases.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

using test_support::PrintTo;

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SaveTempFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }
    fs::path Path(std::string_view name) const { return dir_.Path(name); }
    std::u16string Name(std::string_view name) const { return dir_.Name(name); }
    static std::string Read(const fs::path& p) { return test_support::ReadFile(p).value_or(""); }
    std::vector<std::string> Entries(std::string_view relative = {}) const { return dir_.Entries(relative); }
    test_support::TempDir dir_;
};

struct ContentCase {
    const char* name;
    bool mojiCode;
    std::vector<std::u16string> lines;
    std::string bytes;
};

class SaveTempFileContent : public SaveTempFileTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(SaveTempFileContent, WritesTheBuffer)
{
    const ContentCase& c = GetParam();
    TJGdata j;
    j.MojiCode = c.mojiCode;
    for (const auto& l : c.lines) j.SendMem(l);
    EXPECT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), c.bytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTempFileContent,
    ::testing::Values(
        ContentCase{"EmptyBufferAnsi", false, {}, "hq\r\n"},
        ContentCase{"EmptyBufferUtf8", true, {}, "\xEF\xBB\xBFhq\r\n"},
        ContentCase{"ThreeLinesInOrder", false, {u"lg0", u"ly0", u"0 0 100 0"}, "lg0\r\nly0\r\n0 0 100 0\r\n"},
        ContentCase{"EmptyLine", false, {u"a", u"", u"b"}, "a\r\n\r\nb\r\n"},
        ContentCase{"OnlyAnEmptyLine", true, {u""}, "\xEF\xBB\xBF\r\n"},
        ContentCase{"JapaneseAnsi", false, {u"lyn\"道路ｱ"}, "lyn\"\x93\xB9\x98\x48\xB1\r\n"},
        ContentCase{"JapaneseUtf8", true, {u"lyn\"道路ｱ"}, "\xEF\xBB\xBFlyn\"\xE9\x81\x93\xE8\xB7\xAF\xEF\xBD\xB1\r\n"},
        ContentCase{"UnrepresentableAnsi", false, {u"ch 0 0 1 0 \"é\U0001F600"}, "ch 0 0 1 0 \"??\r\n"},
        ContentCase{"UnrepresentableUtf8", true, {u"\"é\U0001F600"}, "\xEF\xBB\xBF\"\xC3\xA9\xF0\x9F\x98\x80\r\n"},
        // Plain lines first, then one that is not: the writer switches from
        // copying to encoding in the middle of the buffer.
        ContentCase{"AsciiThenJapaneseAnsi",
                    false,
                    {u"lg0", u"ch 0 0 1 0 \"道", u"ly1"},
                    "lg0\r\nch 0 0 1 0 \"\x93\xB9\r\nly1\r\n"},
        ContentCase{
            "AsciiThenJapaneseUtf8", true, {u"lg0", u"\"道", u"ly1"}, "\xEF\xBB\xBFlg0\r\n\"\xE9\x81\x93\r\nly1\r\n"}),
    test_support::CaseName);

// The answer's encoding follows the host's file: UTF-8 is answered in
// UTF-8, a file in the ANSI code page or in UTF-16 in the ANSI code page.
struct AnswerCase {
    const char* name;
    std::string hostFile;
    std::string answer;
};

class SaveTempFileAnswer : public SaveTempFileTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveTempFileAnswer, IsInTheEncodingTheHostReads)
{
    const AnswerCase& c = GetParam();
    test_support::WriteFile(Path("JWC_TEMP.TXT"), c.hostFile);
    TJGdata j;
    j.OpenTempFile(Name("JWC_TEMP.TXT"));
    ASSERT_EQ(j.IPointN, 1) << "the host file was not read";
    j.SendMem(u"ch 0 0 1 0 \"道");
    ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveTempFileAnswer,
                         ::testing::Values(AnswerCase{"Ansi", "hp1 1 2\r\n", "ch 0 0 1 0 \"\x93\xB9\r\n"},
                                           AnswerCase{"Utf8", "\xEF\xBB\xBFhp1 1 2\r\n",
                                                      "\xEF\xBB\xBF"
                                                      "ch 0 0 1 0 \"\xE9\x81\x93\r\n"},
                                           AnswerCase{"Utf16LE",
                                                      std::string("\xFF\xFEh\0p\0"
                                                                  "1\0 \0"
                                                                  "1\0 \0"
                                                                  "2\0\r\0\n\0",
                                                                  20),
                                                      "ch 0 0 1 0 \"\x93\xB9\r\n"},
                                           AnswerCase{"Utf16BE",
                                                      std::string("\xFE\xFF\0h\0p\0"
                                                                  "1\0 \0"
                                                                  "1\0 \0"
                                                                  "2\0\r\0\n",
                                                                  20),
                                                      "ch 0 0 1 0 \"\x93\xB9\r\n"}),
                         test_support::CaseName);

// Every encoding of the text layer, read as a request and answered: the
// answer is in the encoding that JwwAnswer::EncodingFor gives for it, one
// that the host reads, and its text comes back whole. The pinned bytes above
// say what the answers are; this walks the tables, so that a request
// encoding or an answer encoding added to them is read, kept and answered
// through the object as they say, or fails here. A read that finds no file
// afterwards leaves nothing of the request: the object answers as a new one.
TEST_F(SaveTempFileTest, EveryRequestEncodingIsAnsweredAsTheTableSays)
{
    const std::u16string text = u"ch 0 0 1 0 \"道路ｱ";  // in every answer encoding
    TJGdata fresh;
    fresh.SendMem(text);
    ASSERT_TRUE(fresh.SaveTempFile(Name("fresh.txt")));
    const std::string freshAnswer = Read(Path("fresh.txt"));
    for (const ramus::TextEncoding request : ramus::kTextEncodings) {
        SCOPED_TRACE(static_cast<int>(request));
        test_support::WriteFile(Path("JWC_TEMP.TXT"), ramus::EncodeTextFile(u"hp1 1 2\r\n", request));
        TJGdata j;
        ASSERT_TRUE(j.OpenTempFile(Name("JWC_TEMP.TXT")));
        ASSERT_EQ(j.IPointN, 1) << "the host file was not read";
        j.SendMem(text);
        ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));

        const ramus::TextEncoding answer = JwwAnswer::EncodingFor(request);
        EXPECT_NE(JwwAnswer::Find(answer), nullptr) << "an answer the host cannot read";
        const std::string bytes = Read(Path("JWC_TEMP.TXT"));
        EXPECT_EQ(bytes, ramus::EncodeTextFile(text + u"\r\n", answer));
        const ramus::DecodedText read = ramus::DecodeText(bytes);
        EXPECT_EQ(read.encoding, answer);
        EXPECT_EQ(read.text, text + u"\r\n");

        EXPECT_FALSE(j.OpenTempFile(Name("missing.txt")));
        ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
        EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), freshAnswer) << "after a read that found no file";
    }
}

TEST_F(SaveTempFileTest, AfterStopJwwGaibuWritesHq)
{
    TJGdata j;
    j.SendMem(u"lc 2");
    j.SendMem(u"0 0 1 1");
    j.StopJwwGaibu();
    EXPECT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "hq\r\n");
}

TEST_F(SaveTempFileTest, SavingTwiceWritesTheSameAndKeepsTheBuffer)
{
    TJGdata j;
    for (int k = 0; k < 1500; ++k) j.SendMem(u"0 0 " + std::u16string(1, static_cast<char16_t>(u'0' + k % 10)) + u" 1");
    ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    const std::string first = Read(Path("JWC_TEMP.TXT"));
    ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), first);
    EXPECT_EQ(first.size(), 1500u * 9u);
    EXPECT_EQ(j.t_MemN, 1500);
    EXPECT_EQ(j.t_Mem[1499], u"0 0 9 1");
    EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(SaveTempFileTest, ReplacesALongerFileWhole)
{
    test_support::WriteFile(Path("JWC_TEMP.TXT"), std::string(10000, 'x'));
    TJGdata j;
    EXPECT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "hq\r\n");
}

// A name holding U+0000 names no file: cut short at the NUL it would reach
// another one ("JWC" here), so nothing is written anywhere.
TEST_F(SaveTempFileTest, ANameHoldingNulIsWrittenNowhere)
{
    TJGdata j;
    j.SendMem(u"lg0");
    std::u16string name = Name("JWC");
    name += u'\0';
    name += u"_TEMP.TXT";
    EXPECT_FALSE(j.SaveTempFile(name));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveTempFileTest, IntoAMissingFolderFailsAndLeavesNothing)
{
    TJGdata j;
    j.SendMem(u"hq");
    EXPECT_FALSE(j.SaveTempFile(Name("missing/JWC_TEMP.TXT")));
    EXPECT_FALSE(fs::exists(Path("missing")));
    EXPECT_TRUE(Entries().empty());
}

// The host's folder may carry any name: one in Shift_JIS bytes (not UTF-8)
// from an old archive is read and written like any other.
TEST_F(SaveTempFileTest, WorksInAFolderNamedInAnyEncoding)
{
#ifdef _WIN32
    const fs::path folder = Path("\xE3\x82\xBD\xE8\xA1\xA8");  // ソ表
#else
    const fs::path folder = dir_.Root() / std::string("\x83\x5C\x95\x5C");  // ソ表 in Shift_JIS
#endif
    fs::create_directory(folder);
    test_support::WriteFile(folder / "JWC_TEMP.TXT", "\xEF\xBB\xBFhp1 10 20\r\n");
    const std::u16string name = ramus::PathName(folder / "JWC_TEMP.TXT");
    TJGdata j;
    ASSERT_TRUE(j.OpenTempFile(name));
    EXPECT_EQ(j.IPoints[1].x, 10.0);
    j.S_Init();
    j.SendMem(u"0 0 1 1");
    ASSERT_TRUE(j.SaveTempFile(name));
    EXPECT_EQ(Read(folder / "JWC_TEMP.TXT"),
              "\xEF\xBB\xBF"
              "0 0 1 1\r\n");
}

// A sparse host file of 64 GiB is not held in memory: it reads as no file.
TEST_F(SaveTempFileTest, AHugeHostFileLeavesTheDefaults)
{
    test_support::WriteFile(Path("JWC_TEMP.TXT"), "\xEF\xBB\xBFhp1 10 20\r\n");
    std::error_code ec;
    fs::resize_file(Path("JWC_TEMP.TXT"), std::uintmax_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GiB here: " << ec.message();
    TJGdata j;
    j.OpenTempFile(Name("JWC_TEMP.TXT"));
    EXPECT_EQ(j.IPointN, 0);
    EXPECT_FALSE(j.MojiCode);
    EXPECT_EQ(j.ZumenXsize, 1189.0);
    // The answer still replaces it.
    j.SendMem(u"hq");
    ASSERT_TRUE(j.SaveTempFile(Name("JWC_TEMP.TXT")));
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "hq\r\n");
}

#ifndef _WIN32

// The host may keep its tool folder read-only and only the file writable:
// the answer is then written into the file itself.
TEST_F(SaveTempFileTest, WritesIntoTheFileOfAReadOnlyFolder)
{
    test_support::WriteFile(Path("JWC_TEMP.TXT"), std::string(5000, 'r'));
    fs::permissions(Path("JWC_TEMP.TXT"), fs::perms(0666));
    fs::permissions(dir_.Root(), fs::perms(0555));
    const std::u16string name = Name("JWC_TEMP.TXT");
    const int result = test_support::RunUnprivileged([&] {
        TJGdata j;
        j.SendMem(u"lg0");
        j.SendMem(u"0 0 100 0");
        return j.SaveTempFile(name) ? 0 : 10 + static_cast<int>(ramus::LastFileWriteFailure());
    });
    fs::permissions(dir_.Root(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Read(Path("JWC_TEMP.TXT")), "lg0\r\n0 0 100 0\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// A write that fails midway (here: the file-size limit) must leave neither
// the old file nor a partial temporary for the host to find.
TEST_F(SaveTempFileTest, AWriteFailingMidwayLeavesNoFile)
{
    test_support::WriteFile(Path("JWC_TEMP.TXT"), "old command list\r\n");
    const std::u16string name = Name("JWC_TEMP.TXT");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without SIGXFSZ ignored the limit would kill the process instead
        // of making write fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        TJGdata j;
        for (int k = 0; k < 2000; ++k) j.SendMem(u"0.123456789 0.987654321 100.5 200.25");
        if (j.SaveTempFile(name)) _exit(1);
        // The limit is reported as a full disk: the user can do something
        // about either.
        _exit(ramus::LastFileWriteFailure() == ramus::FileWriteFailure::NoSpace ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: another reason, 3: no limit";
    EXPECT_TRUE(Entries().empty()) << Entries().front();
}

#endif

}  // namespace
