// OpenTempFile reads a UTF-8 or ANSI host file a block at a time and splits
// its lines as bytes; it must leave exactly what reading the whole file,
// decoding it whole and splitting it as UTF-16 leaves: on random host files
// in every encoding, on files whose lines straddle the blocks at every
// offset, and on the fuzz corpus.
#include "ReadState.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "support/TempDir.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using A = TJGdataInternals;

class ReadBlocks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }

    std::u16string Write(const std::string& bytes)
    {
        test_support::WriteFile(dir_.Path("JWC_TEMP.TXT"), bytes);
        return dir_.Name("JWC_TEMP.TXT");
    }

    // Reads `bytes` whole and in blocks of each size; all must agree.
    void ExpectSameRead(const std::string& bytes, std::initializer_list<std::size_t> blockSizes,
                        const std::string& what)
    {
        const std::u16string name = Write(bytes);
        TJGdata whole;
        const bool wholeOk = A::ReadTempFileWhole(whole, name);
        const std::vector<std::string> want = read_state::Lines(whole);
        for (const std::size_t block : blockSizes) {
            TJGdata blocks;
            ASSERT_EQ(A::ReadTempFileInBlocks(blocks, name, block), wholeOk) << what;
            const std::vector<std::string> got = read_state::Lines(blocks);
            ASSERT_EQ(got.size(), want.size()) << what << ", block " << block;
            for (std::size_t i = 0; i < got.size(); ++i) {
                ASSERT_EQ(got[i], want[i]) << what << ", block " << block;
            }
        }
        TJGdata opened;
        opened.OpenTempFile(name);
        ASSERT_EQ(read_state::Lines(opened), want) << what;
        // And they answer alike: what the object keeps of the request for
        // its answer (its encoding) need not show in the state above.
        EXPECT_EQ(Answer(whole), Answer(opened)) << what;
    }

    // The bytes that `jg` answers with one text line.
    std::string Answer(TJGdata& jg)
    {
        jg.SendMem(u"ch 0 0 1 0 \"\u9053\U0001F600");
        if (!jg.SaveTempFile(dir_.Name("answer.txt"))) return "(not written)";
        return test_support::ReadFile(dir_.Path("answer.txt")).value_or("(not read)");
    }

    test_support::TempDir dir_;
};

// --- random host files -------------------------------------------------------------

class HostFileGen {
public:
    explicit HostFileGen(std::uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::u16string Num()
    {
        switch (Int(0, 9)) {
            case 0:
                return u"-" + std::u16string(1, static_cast<char16_t>(u'0' + Int(0, 9)));
            case 1:
                return u"1e" + Digits(Int(1, 3));
            case 2:
                return u"$" + Digits(Int(1, 3));
            case 3:
                return u"x";
            default:
                return Digits(Int(1, 4)) + u"." + Digits(Int(0, 3));
        }
    }
    std::u16string Digits(int n)
    {
        std::u16string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(u'0' + Int(0, 9)));
        return s;
    }
    std::u16string Japanese()
    {
        static const std::u16string kWords[] = {u"居間", u"寝室", u"台所", u"ＭＳ ゴシック", u"ｱｲｳ", u"扉",
                                                u"１階", u"～",   u"①",    u"表示＝",        u"😀",   u"a\"b"};
        std::u16string s = kWords[Int(0, 11)];
        if (Int(0, 1)) s += u" " + kWords[Int(0, 11)];
        return s;
    }
    std::u16string Values(int n)
    {
        std::u16string s;
        for (int i = 0; i < n; ++i) s += (Int(0, 8) ? u" " : u"\t") + Num();
        return s;
    }
    std::u16string Line()
    {
        static const std::u16string kKeywords[] = {
            u"ci",  u"ch",  u"cs",  u"cv",  u"c2",  u"pt",  u"BL",  u"sl",  u"sc",    u"se",   u"so",  u"sg",   u"pl",
            u"#",   u"msg", u"hk",  u"hs",  u"hzs", u"hcw", u"hcc", u"hn",  u"hrgb",  u"lg1",  u"lyA", u"lc10", u"lt2",
            u"lw3", u"cn0", u"cn3", u"cc5", u"z1",  u"z3",  u"pn4", u"hp1", u"hp2ln", u"hhp3", u"bz",  u"lgn",  u"lyn"};
        switch (Int(0, 12)) {
            case 0:
            case 1:
            case 2:
                return Num() + Values(3);  // a coordinate line
            case 3:
                return kKeywords[Int(0, 4)] + Values(4) + u" \"" + Japanese();  // a text
            case 4:
                return u"BL" + Values(2) + u" " + Japanese();
            case 5:
                return u"cn\"$" + Japanese();
            case 6:
                return u"lgn" + Japanese() + u" " + Japanese();
            case 7:
                return u"file=C:\\図面 " + Japanese();
            case 8:
                return u"hrgb" + Values(Int(0, 420));
            default:
                return kKeywords[Int(0, 38)] + Values(Int(0, 10));
        }
    }
    // A whole file in one encoding, its bytes now and then disturbed.
    std::string File(int lines, ramus::TextEncoding encoding)
    {
        static const char* const kBreaks[] = {"\r\n", "\r\n", "\n", "\r", "\r\n\r\n"};
        std::u16string text;
        for (int i = 0; i < lines; ++i) text += Line() + u"\r\n";
        std::string bytes;
        switch (encoding) {
            case ramus::TextEncoding::Utf8Bom:
            case ramus::TextEncoding::Ansi: {
                bytes = encoding == ramus::TextEncoding::Utf8Bom ? std::string(ramus::kUtf8Bom) : std::string();
                ramus::ForEachLine(text, [&](std::u16string_view line) {
                    bytes +=
                        encoding == ramus::TextEncoding::Utf8Bom ? ramus::EncodeUtf8(line) : ramus::EncodeAnsi(line);
                    bytes += kBreaks[Int(0, 4)];
                });
                break;
            }
            case ramus::TextEncoding::Utf16LE:
            case ramus::TextEncoding::Utf16BE: {
                const bool big = encoding == ramus::TextEncoding::Utf16BE;
                bytes = big ? "\xFE\xFF" : "\xFF\xFE";
                for (const char16_t c : text) {
                    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
                    bytes += big ? std::string{hi, lo} : std::string{lo, hi};
                }
                break;
            }
        }
        // Stray bytes: control characters, tabs, lead bytes without their
        // trail, cut and invalid UTF-8, now and then a NUL.
        static const char kStray[] = {'\x01', '\t', '\x81', '\x82', '\xE3', '\x80', '\xFF', '"', '=', '\x1F', '\0'};
        const int strays = Int(0, 6);
        for (int i = 0; i < strays && bytes.size() > 4; ++i) {
            const char b = kStray[Int(0, Int(0, 3) ? 9 : 10)];
            bytes.insert(bytes.begin() + Int(3, static_cast<int>(bytes.size())), b);
        }
        return bytes;
    }

private:
    std::mt19937 rng_;
};

TEST_F(ReadBlocks, RandomHostFilesInEveryEncoding)
{
    HostFileGen gen(1616);
    const ramus::TextEncoding encodings[] = {ramus::TextEncoding::Utf8Bom, ramus::TextEncoding::Ansi,
                                             ramus::TextEncoding::Utf16LE, ramus::TextEncoding::Utf16BE};
    for (int i = 0; i < 400; ++i) {
        const ramus::TextEncoding e = encodings[i % 4];
        ExpectSameRead(gen.File(gen.Int(0, 60), e), {3, 61, 1 << 20}, "file " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

// Every line break and every record falls on every offset of a small block.
TEST_F(ReadBlocks, LinesStraddlingBlocksAtEveryOffset)
{
    HostFileGen gen(7);
    std::string body;
    for (int i = 0; i < 12; ++i) body += ramus::EncodeUtf8(gen.Line()) + "\r\n";
    body += "lc3\r0 0 1 1\n\nch 1 2 3 4 \"\xE5\xB1\x85\xE9\x96\x93\r\n5 6 7 8";
    constexpr std::size_t kBlock = 16;
    for (const std::string& mark : {std::string(ramus::kUtf8Bom), std::string()}) {
        for (std::size_t pad = 0; pad < 2 * kBlock; ++pad) {
            const std::string bytes = mark + std::string(pad, ' ') + body;
            ExpectSameRead(bytes, {kBlock, kBlock + 1}, "pad " + std::to_string(pad));
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(ReadBlocks, TheFuzzCorpus)
{
    const fs::path corpus = fs::path(RAMUS_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = test_support::ReadFile(entry.path()).value_or("");
        ExpectSameRead(bytes, {1, 5, 1 << 20}, entry.path().filename().string());
        if (HasFatalFailure()) return;
        ++files;
    }
    EXPECT_GT(files, 0);  // the seeds were found
}

// A file read over many blocks: the lists are given room ahead once, and
// their sizes still follow the block rule.
TEST_F(ReadBlocks, ListsGetRoomAheadOfTheirEntities)
{
    std::string bytes(ramus::kUtf8Bom);
    for (int i = 0; i < 30000; ++i) bytes += std::to_string(i) + ".5 1 2 3\r\n" + (i % 10 == 0 ? "ci 1 2 3\r\n" : "");
    const std::u16string name = Write(bytes);
    TJGdata jg;
    ASSERT_TRUE(A::ReadTempFileInBlocks(jg, name, 64 * 1024));
    EXPECT_EQ(jg.EntLineN, 30000);
    EXPECT_EQ(jg.EntLine.size(), 30000u);
    EXPECT_EQ(jg.EntCircN, 3000);
    EXPECT_EQ(jg.EntCirc.size(), 3000u);
    EXPECT_EQ(jg.EntNo.size(), 33000u);
    // Room for about what the file holds, not four times as much.
    EXPECT_LE(jg.EntLine.capacity(), 30000u * 5 / 4);
    EXPECT_LE(jg.EntNo.capacity(), 33000u * 5 / 4);
}

// A file that cannot be read at all leaves the object as it was.
TEST_F(ReadBlocks, AFileLargerThanTheBoundIsNotRead)
{
    const std::u16string name = Write("hk 1\r\n0 0 1 1\r\n");
    std::error_code ec;
    fs::resize_file(dir_.Path("JWC_TEMP.TXT"), ramus::kMaxTextFileBytes + 1, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 1 GiB here: " << ec.message();
    TJGdata fresh, jg;
    EXPECT_FALSE(jg.OpenTempFile(name));
    EXPECT_EQ(read_state::Lines(jg), read_state::Lines(fresh));
}

}  // namespace
