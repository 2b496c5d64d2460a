// Replacing a file through a sibling temporary: the temporaries' names
// (taken names are skipped, stale ones cleared away), a save killed midway,
// and what a replacement keeps or gets on POSIX systems (owner, mode under
// the umask, the in-place fallback on a full disk).
#include "support/TempDir.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <iterator>
#endif

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

unsigned long long ThisProcessId()
{
#ifdef _WIN32
    return static_cast<unsigned long long>(_getpid());
#else
    return static_cast<unsigned long long>(::getpid());
#endif
}

// A temporary's name as a save of process `pid` gives it.
std::string TemporaryName(unsigned long long pid, unsigned long long counter)
{
    char name[64];
    std::snprintf(name, sizeof name, ".~%llx-%llx.tmp", pid, counter);
    return name;
}

// No process runs with this number: Linux numbers stay below 2^22, Windows
// numbers below 2^26.
constexpr unsigned long long kNoSuchProcess = 0x7FFFFFFC;

class ReplaceFileNames : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }
    TempDir dir_;
};

// Leftovers of an earlier process with this process's number hold 49 of
// every 50 names that this process's counter may reach: each save must try
// on until a free name, and must leave the leftovers alone (their process,
// as far as the names tell, still runs).
TEST_F(ReplaceFileNames, ATakenNameIsSkipped)
{
    constexpr unsigned kTaken = 4000;
    for (unsigned n = 0; n < kTaken; ++n) {
        if (n % 50 != 49) WriteFile(dir_.Path(TemporaryName(ThisProcessId(), n)), "left over");
    }
    WriteFile(dir_.Path("JWC_TEMP.TXT"), "request");
    // Two saves: without a retry at most one of any two neighbouring
    // counters would find its name free.
    for (const std::string content : {"first answer", "second answer"}) {
        ASSERT_TRUE(ramus::ReplaceFileBytes(dir_.Name("JWC_TEMP.TXT"), content))
            << static_cast<int>(ramus::LastFileWriteFailure());
        EXPECT_EQ(ReadFile(dir_.Path("JWC_TEMP.TXT")), content);
    }
    EXPECT_EQ(dir_.Entries().size(), 1u + kTaken - kTaken / 50);
}

// A save clears away the temporaries of processes that no longer run, and
// only those: not one of a running process, nor a name that only looks
// alike.
TEST_F(ReplaceFileNames, StaleTemporariesAreRemoved)
{
    struct Entry {
        std::string name;
        bool stays;
    };
    const std::vector<Entry> entries{
        {TemporaryName(kNoSuchProcess, 0), false},
        {TemporaryName(kNoSuchProcess, 0x1f), false},
        {TemporaryName(ThisProcessId(), 0xffffff), true},
        {".~7ffffffc.tmp", true},
        {".~7ffffffc-0.tmp.keep", true},
        {"x.~7ffffffc-0.tmp", true},
        {".~7FFFFFFC-1.tmp", true},
        {".~7ffffffc-0x.tmp", true},
        {"JWC_TEMP.TXT", true},
    };
    for (const Entry& e : entries) WriteFile(dir_.Path(e.name), "x");
    ASSERT_TRUE(ramus::ReplaceFileBytes(dir_.Name("JWC_TEMP.TXT"), "answer"));
    std::vector<std::string> expected;
    for (const Entry& e : entries) {
        if (e.stays) expected.push_back(e.name);
    }
    std::vector<std::string> found = dir_.Entries();
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

#ifndef _WIN32

// A save killed at any moment leaves the old or the new content, and at
// most a temporary that the next save clears away.
TEST_F(ReplaceFileNames, ASaveKilledMidwayLeavesNothingForLong)
{
    const std::string old(1 << 20, 'o');
    const std::string big(32 << 20, 'n');
    WriteFile(dir_.Path("JWC_TEMP.TXT"), old);
    const std::u16string name = dir_.Name("JWC_TEMP.TXT");
    for (const int delayUs : {0, 2000, 20000}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) ramus::ReplaceFileBytes(name, big);
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadFile(dir_.Path("JWC_TEMP.TXT")).value_or("<none>");
        EXPECT_TRUE(now == old || now == big) << now.size() << " bytes after " << delayUs << " us";
    }
    ASSERT_TRUE(ramus::ReplaceFileBytes(name, "answer"));
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

using ReplaceFilePosix = ReplaceFileNames;

// A new file gets the mode that the umask leaves of 0666, as any program's
// new file would; the temporary's private mode is no business of the user.
TEST_F(ReplaceFilePosix, ANewFileHasTheUmasksMode)
{
    for (const mode_t mask : {022, 002, 077}) {
        const mode_t before = ::umask(mask);
        const std::string leaf = "new" + std::to_string(mask) + ".txt";
        const bool ok = ramus::ReplaceFileBytes(dir_.Name(leaf), "new");
        ::umask(before);
        ASSERT_TRUE(ok);
        struct stat st {};
        ASSERT_EQ(::stat(dir_.Path(leaf).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

// Root replaces a file of another user's: the file stays that user's.
TEST_F(ReplaceFilePosix, TheOwnerIsKept)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    WriteFile(dir_.Path("f.txt"), "old");
    ASSERT_EQ(::chown(dir_.Path("f.txt").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(ramus::ReplaceFileBytes(dir_.Name("f.txt"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(dir_.Path("f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(ReadFile(dir_.Path("f.txt")), "new");
}

// Makes the calling (single-threaded) process the root of its own mount
// namespace, as a user namespace allows an ordinary user; false when the
// system refuses.
bool OwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// On a disk with room for the new content but not for a second copy beside
// the old one, the file is written in place: the temporary's full disk is
// no reason to fail. A tmpfs of 256 KiB in a private mount namespace.
TEST_F(ReplaceFilePosix, AFullDiskFallsBackToWritingInPlace)
{
    const std::string folder = dir_.Path("small").string();
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::u16string name = dir_.Name("small/JWC_TEMP.TXT");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!OwnMountNamespace() || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) _exit(77);
        WriteFile(folder + "/JWC_TEMP.TXT", std::string(160 << 10, 'o'));
        const std::string answer(150 << 10, 'n');
        if (!ramus::ReplaceFileBytes(name, answer)) _exit(10 + static_cast<int>(ramus::LastFileWriteFailure()));
        if (ReadFile(folder + "/JWC_TEMP.TXT") != answer) _exit(2);
        std::error_code ec;
        const auto entries = std::distance(std::filesystem::directory_iterator(folder, ec), {});
        _exit(entries == 1 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + the failure's reason; 2: other content; 3: a temporary left";
}

// A save through a link that fails (the file-size limit here, which the
// temporary meets): the name the caller gave is removed, as asked, and that
// is the link; the file it names stays as it was.
TEST_F(ReplaceFilePosix, AFailedSaveThroughALinkRemovesTheLinkNotItsTarget)
{
    ASSERT_EQ(::mkdir(dir_.Path("elsewhere").c_str(), 0755), 0);
    WriteFile(dir_.Path("elsewhere/target.txt"), "old");
    ASSERT_EQ(::symlink(dir_.Path("elsewhere/target.txt").c_str(), dir_.Path("JWC_TEMP.TXT").c_str()), 0);
    const std::u16string name = dir_.Name("JWC_TEMP.TXT");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without SIGXFSZ ignored the limit would kill the process instead
        // of making the write fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
        const bool ok = ramus::ReplaceFileBytes(name, std::string(20000, 'n'), ramus::OnWriteFailure::RemoveFile);
        _exit((ok ? 100 : 0) + static_cast<int>(ramus::LastFileWriteFailure()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ramus::FileWriteFailure::NoSpace)) << "100 when saved";
    struct stat st {};
    EXPECT_NE(::lstat(dir_.Path("JWC_TEMP.TXT").c_str(), &st), 0) << "the link is still there";
    EXPECT_EQ(ReadFile(dir_.Path("elsewhere/target.txt")), "old");
    EXPECT_EQ(dir_.Entries("elsewhere"), std::vector<std::string>{"target.txt"});  // no temporary left
}

// Installs a filter in the calling process that makes fsync and fdatasync
// fail with EIO, as a failing disk would; false when the system refuses.
bool FlushesFailWithEio()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fdatasync, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The temporary is on the disk before it takes the file's name: when the
// flush fails, the save fails and the old file stays, rather than a rename
// that a power cut could leave naming an empty file.
TEST_F(ReplaceFilePosix, AFailedFlushKeepsTheOldFile)
{
    WriteFile(dir_.Path("JWC_TEMP.TXT"), "old");
    const std::u16string name = dir_.Name("JWC_TEMP.TXT");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!FlushesFailWithEio()) _exit(77);
        if (::fsync(STDOUT_FILENO) == 0 || errno != EIO) _exit(78);
        const bool ok = ramus::ReplaceFileBytes(name, "new", ramus::OnWriteFailure::KeepFile);
        _exit((ok ? 100 : 0) + static_cast<int>(ramus::LastFileWriteFailure()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no system-call filter here";
    ASSERT_NE(WEXITSTATUS(status), 78) << "the filter let fsync through";
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ramus::FileWriteFailure::Other)) << "100 when saved";
    EXPECT_EQ(ReadFile(dir_.Path("JWC_TEMP.TXT")), "old");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});  // no temporary left
}

// Without the process's view of its descriptors (/proc hidden), an unnamed
// temporary cannot be named: the save makes a named one instead, and
// leaves nothing else behind.
TEST_F(ReplaceFilePosix, WithoutProcTheTemporaryIsNamedFromTheStart)
{
    WriteFile(dir_.Path("JWC_TEMP.TXT"), "request");
    const std::u16string name = dir_.Name("JWC_TEMP.TXT");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!OwnMountNamespace() || ::mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0) _exit(77);
        if (::access("/proc/self/fd", F_OK) == 0) _exit(78);
        _exit(ramus::ReplaceFileBytes(name, "answer") ? 0 : 10 + static_cast<int>(ramus::LastFileWriteFailure()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "/proc cannot be hidden here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + the failure's reason";
    EXPECT_EQ(ReadFile(dir_.Path("JWC_TEMP.TXT")), "answer");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

#endif

}  // namespace
