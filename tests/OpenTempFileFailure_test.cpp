// Why the host's temp file was not read: a file that is not there is told
// apart from one that is there but cannot be read, and a file whose records
// need more memory than there is fails like an unreadable one, leaving the
// object as it was made, instead of aborting the tool.
#include "jww/JwwGaibu.h"
#include "jww/TempFileFailure.h"
#include "jww/internal/TJGdataInternals.h"

#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#endif

namespace {

using test_support::TempDir;
using test_support::WriteFile;

const std::string kHostFile = "hp1 10 20\r\nhp2 30 40\r\nlc5\r\nch 0 0 1 0 \"text\r\n";

// The object as made: no point, no entity, the default attributes.
bool AsMade(const TJGdata& jg)
{
    return jg.IPointN == 0 && !jg.IPoints[1].flg && jg.EntN == 0 && jg.EntTextN == 0 && jg.EntText.empty() &&
           jg.CurCol == 1 && jg.CurFont.empty() && !jg.MojiCode && jg.LGrpName.size() == 16 && jg.LayName.size() == 256;
}

bool ReadAsTheHostWrote(const TJGdata& jg)
{
    return jg.IPointN == 2 && jg.IPoints[2].y == 40.0 && jg.CurCol == 5 && jg.EntTextN == 1 &&
           jg.EntText[0].st == u"text";
}

TEST(OpenTempFileFailure, TellsWhyNothingWasRead)
{
    TempDir dir;
    WriteFile(dir.Path("JWC_TEMP.TXT"), kHostFile);
    std::filesystem::create_directory(dir.Path("folder"));
    struct Case {
        const char* name;
        std::u16string path;
        ramus::FileReadFailure why;
    };
    const Case cases[] = {
        {"no file", dir.Name("missing.txt"), ramus::FileReadFailure::Missing},
        {"no folder", dir.Name("nofolder/JWC_TEMP.TXT"), ramus::FileReadFailure::Missing},
        {"a folder", dir.Name("folder"), ramus::FileReadFailure::NotAFile},
        {"the host's file", dir.Name("JWC_TEMP.TXT"), ramus::FileReadFailure::None},
    };
    for (const Case& c : cases) {
        TJGdata jg;
        EXPECT_EQ(jg.OpenTempFile(c.path), c.why == ramus::FileReadFailure::None) << c.name;
        EXPECT_EQ(JwwRead::LastOpenTempFileFailure(), c.why) << c.name;
        EXPECT_TRUE(c.why == ramus::FileReadFailure::None ? ReadAsTheHostWrote(jg) : AsMade(jg)) << c.name;
    }
}

#ifndef _WIN32

TEST(OpenTempFileFailure, AFileThatMayNotBeReadIsNoMissingOne)
{
    TempDir dir;
    WriteFile(dir.Path("JWC_TEMP.TXT"), kHostFile);
    std::filesystem::permissions(dir.Path("JWC_TEMP.TXT"), std::filesystem::perms::none);
    const std::u16string name = dir.Name("JWC_TEMP.TXT");
    EXPECT_EQ(test_support::RunUnprivileged([&] {
                  TJGdata jg;
                  if (jg.OpenTempFile(name)) return 1;
                  if (JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::Permission) return 2;
                  return AsMade(jg) ? 0 : 3;
              }),
              0);
}

// Address sanitizers reserve far more address space than any limit worth
// setting; the memory test runs in the builds without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RAMUS_RESERVES_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define RAMUS_RESERVES_ADDRESS_SPACE 1
#endif
#endif

#ifndef RAMUS_RESERVES_ADDRESS_SPACE
// The address space this process uses now, in bytes.
std::size_t AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `body` in a child process whose address space may grow by `extra`
// bytes beyond what it uses now (memory freed earlier but still mapped
// counts as used and can serve the child: a test writes its large files
// without building them in memory first); gives the child's exit status, or -1 when
// it ended by a signal. `body` gives the status itself: it never returns
// into the test framework.
template <class Body>
int WithAddressSpaceLimit(std::size_t extra, Body body)
{
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) {
        const rlim_t limit = AddressSpaceInUse() + extra;
        const struct rlimit rl {
            limit, limit
        };
        if (::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(10);
        int status = 0;
        try {
            status = body();
        } catch (...) {
            status = 16;  // an allocation failure escaped the read
        }
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -3;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// A host file of 15 MB with 1,000,000 texts, which take about 170 MB once
// read. Under a limit of 128 MB more the read fails as too large midway; the
// object is as made (the palette the tool set before the read kept, the one
// the file set undone), and it still reads the host's ordinary file
// afterwards.
TEST(OpenTempFileFailure, RecordsBeyondMemoryFailAsTooLarge)
{
#ifdef RAMUS_RESERVES_ADDRESS_SPACE
    GTEST_SKIP() << "a sanitizer build: no address-space limit can be set";
#else
    TempDir dir;
    {
        std::ofstream huge(dir.Path("huge.txt"), std::ios::binary);
        huge << "hrgb 1 2 3 4 5 6 7 8\r\nhp1 1 2\r\n";
        for (int i = 0; i < 1'000'000; ++i) huge << "ch 0 0 1 0 \"t\r\n";
    }
    WriteFile(dir.Path("JWC_TEMP.TXT"), kHostFile);
    const std::u16string hugeName = dir.Name("huge.txt");
    const std::u16string hostName = dir.Name("JWC_TEMP.TXT");

    EXPECT_EQ(WithAddressSpaceLimit(std::size_t{128} << 20,
                                    [&] {
                                        TJGdata jg;
                                        jg.RGB[300] = 7;  // set by the tool before the read: kept
                                        if (jg.OpenTempFile(hugeName)) return 11;
                                        if (JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::TooLarge)
                                            return 12;
                                        if (!AsMade(jg) || jg.RGB[0] != 0 || jg.RGB[300] != 7) return 13;
                                        if (!jg.OpenTempFile(hostName) || !ReadAsTheHostWrote(jg)) return 14;
                                        if (JwwRead::LastOpenTempFileFailure() != ramus::FileReadFailure::None)
                                            return 15;
                                        return 0;
                                    }),
              0);
#endif
}

// A file whose first block of 64 KB holds 4,000 texts and whose other 16 MB
// are lines the reader ignores: its texts need well under a megabyte, while
// the share read first projects a million of them (180 MB). The room made
// ahead for them is bounded (some 40 MB), and when even that cannot be had
// the read goes on without it: under either limit the file is read whole.
TEST(OpenTempFileFailure, RoomAheadNeverFailsAReadableFile)
{
#ifdef RAMUS_RESERVES_ADDRESS_SPACE
    GTEST_SKIP() << "a sanitizer build: no address-space limit can be set";
#else
    TempDir dir;
    constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
    constexpr int kTexts = 4'000;
    {
        std::ofstream file(dir.Path("JWC_TEMP.TXT"), std::ios::binary);
        file << "hp1 1 2\r\n";
        for (int i = 0; i < kTexts; ++i) file << "ch 0 0 1 0 \"t\r\n";
        const std::string ignored = "ignored" + std::string(55, 'x') + "\r\n";
        for (int i = 0; i < (16 << 20) / 64; ++i) file << ignored;
        file << "ch 0 0 1 0 \"last\r\n";
    }
    const std::u16string name = dir.Name("JWC_TEMP.TXT");

    struct Case {
        const char* name;
        std::size_t extra;
    };
    const Case cases[] = {
        {"room for the bounded projection", std::size_t{128} << 20},
        {"too little room for it", std::size_t{24} << 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithAddressSpaceLimit(c.extra,
                                        [&] {
                                            TJGdata jg;
                                            if (!TJGdataInternals::ReadTempFileInBlocks(jg, name, kBlockBytes))
                                                return 11;
                                            if (jg.EntTextN != kTexts + 1 || jg.EntText[kTexts].st != u"last")
                                                return 12;
                                            return jg.IPointN == 1 ? 0 : 13;
                                        }),
                  0)
            << c.name;
    }
#endif
}

#endif

}  // namespace
