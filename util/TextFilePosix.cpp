// Reading and replacing whole files on POSIX systems: bounded reads, and the
// primitives that the one replace policy (ReplaceFile.cpp) is written
// against. On Linux a temporary is first an unnamed file (O_TMPFILE) that
// gets its name only once it is complete.
#ifndef _WIN32

#include "internal/FileBytes.h"
#include "internal/FileReplace.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over: it is no longer closed here.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int OpenRetrying(const char* name, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(name, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Why a file could not be opened or read, from the error of the call.
ramus::FileReadFailure ReadFailureOf(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:  // a file stands where a folder on the way should be
            return ramus::FileReadFailure::Missing;
        case EACCES:
        case EPERM:
            return ramus::FileReadFailure::Permission;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:  // a mandatory lock held by another process
            return ramus::FileReadFailure::InUse;
        case EISDIR:
        case ENXIO:  // a device or socket that cannot be opened as a file
            return ramus::FileReadFailure::NotAFile;
        case EFBIG:
        case EOVERFLOW:
            return ramus::FileReadFailure::TooLarge;
        case ENOMEM:
            return ramus::FileReadFailure::NoMemory;
        default:
            return ramus::FileReadFailure::Other;
    }
}

}  // namespace

FileByteStream::~FileByteStream()
{
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

ramus::FileReadFailure FileByteStream::Open(const std::u16string& path)
{
    std::filesystem::path name;
    if (handle_ >= 0 || !ramus::NamePath(path, name)) return ramus::FileReadFailure::Other;
    // Without a writer, opening a pipe would wait for one: a name that became
    // a pipe after the caller looked must not hold the reader up. What was
    // opened is then judged by itself, not by its name.
    Fd fd(OpenRetrying(name.c_str(), O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0) return ReadFailureOf(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return ReadFailureOf(errno);
    if (!S_ISREG(st.st_mode)) return ramus::FileReadFailure::NotAFile;
    // Reads of a file then wait as any reads do (a file on a network share).
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadFailureOf(errno);
    size_ = st.st_size >= 0 ? static_cast<long long>(st.st_size) : -1;
    handle_ = fd.Release();
    return ramus::FileReadFailure::None;
}

long long FileByteStream::Read(char* to, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), to, n);
        if (got >= 0) return static_cast<long long>(got);
        if (errno != EINTR) {
            readFailure_ = ReadFailureOf(errno);
            return -1;
        }
    }
}

ramus::FileReadFailure ramus::WhyNoFileThere(const std::u16string& path)
{
    std::filesystem::path name;
    if (path.empty() || !ramus::NamePath(path, name)) return ramus::FileReadFailure::Other;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? ramus::FileReadFailure::Other : ramus::FileReadFailure::NotAFile;
    return ReadFailureOf(errno);
}

namespace file_detail {

namespace {

int Descriptor(const OpenFile& file)
{
    return static_cast<int>(file.handle_);
}

OsError LastError()
{
    return static_cast<OsError>(errno);
}

// The mode of a new file: private while it is to take a replaced file's
// bits (KeepAttributes), else as the umask says for any new file.
mode_t NewFileMode(const FileState& replaced)
{
    return replaced.exists ? 0600 : 0666;
}

OsError Opened(int fd, OpenFile& file)
{
    if (fd < 0) return LastError();
    file.handle_ = fd;
    return kNoError;
}

}  // namespace

OpenFile::~OpenFile()
{
    Close();
}

OsError OpenFile::Close()
{
    const int fd = Descriptor(*this);
    handle_ = kClosed;
    return fd < 0 || ::close(fd) == 0 ? kNoError : LastError();
}

bool NativeNameOf(const std::u16string& path, NativeName& name)
{
    std::filesystem::path p;
    if (!ramus::NamePath(path, p) || p.empty()) return false;
    name = p.native();
    return true;
}

NativeName FileWrittenThrough(const NativeName& given)
{
    struct stat st {};
    if (::lstat(given.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(given.c_str(), nullptr)) {
            NativeName target = real;
            std::free(real);
            return target;
        }
    }
    return given;
}

FileState StateOf(const NativeName& target)
{
    FileState state;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return state;
    state.exists = true;
    state.regular = S_ISREG(st.st_mode);
    state.mode = st.st_mode & 07777;
    state.uid = st.st_uid;
    state.gid = st.st_gid;
    return state;
}

OsError MayWrite(const NativeName& target)
{
    return ::access(target.c_str(), W_OK) == 0 ? kNoError : LastError();
}

void RemoveUnlessFolder(const NativeName& given)
{
    struct stat st {};
    if (::lstat(given.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(given.c_str());
}

void Remove(const NativeName& name)
{
    ::unlink(name.c_str());
}

OsError OpenUnnamed([[maybe_unused]] const NativeName& folder, [[maybe_unused]] const FileState& replaced,
                    [[maybe_unused]] OpenFile& file)
{
#ifdef O_TMPFILE
    const NativeName where = folder.empty() ? NativeName(".") : folder;
    return Opened(OpenRetrying(where.c_str(), O_TMPFILE | O_WRONLY, NewFileMode(replaced)), file);
#else
    return ENOTSUP;
#endif
}

OsError NameTemporary(OpenFile& file, const NativeName& name)
{
    // Through the process's own view of its descriptors: naming a file by
    // its descriptor alone (AT_EMPTY_PATH) needs a privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(Descriptor(file));
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? kNoError : LastError();
}

OsError CreateNew(const NativeName& name, const FileState& replaced, OpenFile& file)
{
    // O_EXCL never opens (or follows a link to) an existing file.
    return Opened(OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, NewFileMode(replaced)), file);
}

bool NameTaken(OsError error)
{
    return error == EEXIST;
}

void KeepAttributes(OpenFile& file, const FileState& replaced)
{
    if (!replaced.exists) return;
    // fchown first, as it may clear set-id bits; a user who may not give the
    // file away keeps it.
    const int fd = Descriptor(file);
    if (replaced.uid != ::geteuid() || replaced.gid != ::getegid()) (void)!::fchown(fd, replaced.uid, replaced.gid);
    (void)!::fchmod(fd, static_cast<mode_t>(replaced.mode));
}

OsError WriteAt(OpenFile& file, std::string_view bytes, std::uint64_t offset, std::size_t& done)
{
    done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(Descriptor(file), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        if (n == 0) return ENOSPC;  // nothing written, and no error said why
        done += static_cast<std::size_t>(n);
    }
    return kNoError;
}

OsError Flush(OpenFile& file)
{
#if defined(__linux__)
    const int result = ::fdatasync(Descriptor(file));
#else
    const int result = ::fsync(Descriptor(file));
#endif
    return result == 0 ? kNoError : LastError();
}

OsError RenameOver(const NativeName& from, const NativeName& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? kNoError : LastError();
}

OsError OpenInPlace(const NativeName& target, bool readable, OpenFile& file, std::uint64_t& size)
{
    if (const OsError error =
            Opened(OpenRetrying(target.c_str(), (readable ? O_RDWR : O_WRONLY) | O_CREAT, 0666), file);
        error != kNoError)
        return error;
    struct stat st {};
    if (::fstat(Descriptor(file), &st) != 0) return LastError();
    if (!S_ISREG(st.st_mode)) return EISDIR;  // not a file after all
    size = static_cast<std::uint64_t>(st.st_size);
    return kNoError;
}

OsError ReadStart(OpenFile& file, std::string& into)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::pread(Descriptor(file), into.data() + done, into.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        if (n == 0) return EIO;  // shorter than it said
        done += static_cast<std::size_t>(n);
    }
    return kNoError;
}

OsError CutAt(OpenFile& file, std::uint64_t size)
{
    return ::ftruncate(Descriptor(file), static_cast<off_t>(size)) == 0 ? kNoError : LastError();
}

ramus::FileWriteFailure FailureOf(OsError error)
{
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return ramus::FileWriteFailure::Permission;
        case ETXTBSY:  // a program being run
        case EBUSY:
            return ramus::FileWriteFailure::InUse;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:  // beyond the file-size limit
            return ramus::FileWriteFailure::NoSpace;
        case EISDIR:
            return ramus::FileWriteFailure::NotAFile;
        default:
            return ramus::FileWriteFailure::Other;
    }
}

bool InPlaceMayWork(OsError error)
{
    // Permissions, a sticky folder, a file that is a mount point, a full disk.
    return error == EACCES || error == EPERM || error == EBUSY || error == ENOSPC || error == EDQUOT;
}

std::vector<NativeName> EntriesStartingWith(const NativeName& folder, const NativeName& start)
{
    std::vector<NativeName> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, start.size()) == start) names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

unsigned long long ThisProcess()
{
    return static_cast<unsigned long long>(::getpid());
}

bool ProcessRuns(unsigned long long pid)
{
    const auto asPid = static_cast<pid_t>(pid);
    if (asPid <= 0 || static_cast<unsigned long long>(asPid) != pid)
        return true;  // no process number: not ours to judge
    return ::kill(asPid, 0) == 0 || errno != ESRCH;
}

}  // namespace file_detail

#endif
