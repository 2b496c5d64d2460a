// Reading and replacing whole files on POSIX systems: bounded reads, and the
// atomic replace through a sibling temporary with its fallback, writing in
// place when the folder refuses new files.
#ifndef _WIN32

#include "util/MyFunc.h"
#include "util/TextFile.h"
#include "util/internal/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

thread_local FileWriteFailure lastWriteFailure = FileWriteFailure::None;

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
    // Closes now; false when closing reported an error (a delayed write).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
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

FileWriteFailure FailureOf(int error)
{
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return FileWriteFailure::Permission;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileWriteFailure::NoSpace;
        case EISDIR:
            return FileWriteFailure::NotAFile;
        default:
            return FileWriteFailure::Other;
    }
}

// Why a file could not be opened or read, from the error of the call.
FileReadFailure ReadFailureOf(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:  // a file stands where a folder on the way should be
            return FileReadFailure::Missing;
        case EACCES:
        case EPERM:
            return FileReadFailure::Permission;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:  // a mandatory lock held by another process
            return FileReadFailure::InUse;
        case EISDIR:
        case ENXIO:  // a device or socket that cannot be opened as a file
            return FileReadFailure::NotAFile;
        case EFBIG:
        case EOVERFLOW:
            return FileReadFailure::TooLarge;
        case ENOMEM:
            return FileReadFailure::NoMemory;
        default:
            return FileReadFailure::Other;
    }
}

// Errors of creating or renaming the temporary after which writing the file
// itself may still work: the folder refuses new entries (permissions, a
// sticky folder, a file that is a mount point) or has no room for a second
// copy while the old one's blocks can be reused.
bool InPlaceMayWork(int error)
{
    return error == EACCES || error == EPERM || error == EBUSY || error == ENOSPC || error == EDQUOT;
}

// Writes all of `bytes` at `offset`; false with errno set (ENOSPC when the
// system wrote nothing without an error). `done` counts what was written.
bool WriteAll(int fd, std::string_view bytes, off_t offset, std::size_t& done)
{
    done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file `target` rewritten in place: the new bytes over the old ones,
// then cut to their length. When that fails midway the old content is put
// back with KeepFile; with RemoveFile the file is emptied first and then
// removed where the folder allows, so that no part of the new content is
// mistaken for all of it.
bool WriteInPlace(const std::string& target, std::string_view bytes, OnWriteFailure onFailure, FileWriteFailure& why)
{
    const bool keep = onFailure == OnWriteFailure::KeepFile;
    int fd = OpenRetrying(target.c_str(), (keep ? O_RDWR : O_WRONLY) | O_CREAT, 0666);
    if (fd < 0 && keep && errno == EACCES) fd = OpenRetrying(target.c_str(), O_WRONLY | O_CREAT, 0666);
    Fd file(fd);
    if (fd < 0) {
        why = FailureOf(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = FileWriteFailure::NotAFile;
        return false;
    }
    // The part of the old content that the new one overwrites.
    std::string old;
    bool canRestore = false;
    if (keep) {
        old.resize(std::min(static_cast<std::size_t>(st.st_size), bytes.size()));
        canRestore = ::pread(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size());
    }
    std::size_t overwritten = 0;
    bool ok = WriteAll(fd, bytes, 0, overwritten) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    if (!ok) why = FailureOf(errno);
    if (ok && !file.Close()) {
        why = FailureOf(errno);
        ok = false;
    }
    if (ok) return true;
    if (file.get() >= 0) {
        std::size_t restored = 0;
        if (canRestore) {
            // Only what was overwritten goes back; the rest never changed.
            const std::string_view changed = std::string_view(old).substr(0, overwritten);
            if (WriteAll(file.get(), changed, 0, restored)) (void)!::ftruncate(file.get(), st.st_size);
        } else if (!keep) {
            (void)!::ftruncate(file.get(), 0);
        }
    }
    return false;
}

std::string HexOf(unsigned long long v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", v);
    return buf;
}

}  // namespace

// Reads the file into `bytes`: at most `limit` bytes; with `wholeOrNothing`
// a longer file fails instead. The apparent size only sizes the first read
// (sparse and growing files, and files that report no size, are read as
// they turn out); nothing larger than `limit` + 1 bytes is ever allocated.
FileReadFailure ReadFileBytes(const std::u16string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes)
{
    std::filesystem::path name;
    if (!NamePath(path, name)) return FileReadFailure::Other;
    Fd fd(OpenRetrying(name.c_str(), O_RDONLY));
    if (fd.get() < 0) return ReadFailureOf(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return ReadFailureOf(errno);
    if (S_ISDIR(st.st_mode)) return FileReadFailure::NotAFile;
    const bool sized = S_ISREG(st.st_mode) && st.st_size >= 0;
    const std::size_t apparent = sized ? static_cast<std::size_t>(st.st_size) : 0;
    if (sized && wholeOrNothing && apparent > limit) return FileReadFailure::TooLarge;

    constexpr std::size_t kStep = std::size_t{1} << 16;
    // One byte beyond the size, so that the end shows in the first read.
    bytes.assign(std::min(sized ? apparent + 1 : kStep, limit + 1), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit) break;
            bytes.resize(std::min(std::max(2 * used, kStep), limit + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ReadFailureOf(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > limit) {
        if (wholeOrNothing) return FileReadFailure::TooLarge;
        used = limit;
    }
    bytes.resize(used);
    return FileReadFailure::None;
}

FileReadFailure WhyNoFileThere(const std::u16string& path)
{
    std::filesystem::path name;
    if (path.empty() || !NamePath(path, name)) return FileReadFailure::Other;
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? FileReadFailure::Other : FileReadFailure::NotAFile;
    return ReadFailureOf(errno);
}

FileWriteFailure LastFileWriteFailure()
{
    return lastWriteFailure;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes, OnWriteFailure onFailure)
{
    static std::atomic<unsigned> counter{0};
    lastWriteFailure = FileWriteFailure::Other;
    // A name that names no file (it holds U+0000) is written nowhere.
    std::filesystem::path name;
    if (!NamePath(path, name) || name.empty()) return false;
    const std::string& given = name.native();

    // A link is followed, as a plain write would: the file it names is
    // replaced and the link stays. A broken link is itself replaced.
    std::string target = given;
    struct stat st {};
    if (::lstat(given.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(given.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // A folder, a device or a pipe of that name is never replaced nor removed.
    if (exists && !S_ISREG(st.st_mode)) {
        lastWriteFailure = FileWriteFailure::NotAFile;
        return false;
    }
    auto fail = [&](FileWriteFailure why) {
        lastWriteFailure = why;
        // The name given, not a link's target: what the reader would open.
        if (onFailure == OnWriteFailure::RemoveFile) {
            struct stat now {};
            if (::lstat(given.c_str(), &now) == 0 && !S_ISDIR(now.st_mode)) ::unlink(given.c_str());
        }
        return false;
    };
    auto inPlace = [&] {
        FileWriteFailure why = FileWriteFailure::Other;
        if (WriteInPlace(target, bytes, onFailure, why)) {
            lastWriteFailure = FileWriteFailure::None;
            return true;
        }
        return fail(why);
    };
    // A file that may not be written is not replaced behind its back.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail(FailureOf(errno));

    // The temporary's name has a length of its own, so that a name near the
    // limit still has a sibling; O_EXCL never opens (or follows a link to)
    // an existing file.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = folder + ".~" + HexOf(static_cast<unsigned long long>(::getpid())) + "-" + HexOf(counter.fetch_add(1)) +
              ".tmp";
        fd = OpenRetrying(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        return exists && InPlaceMayWork(error) ? inPlace() : fail(FailureOf(error));
    }
    Fd file(fd);
    if (exists) {
        // The replaced file's owner (where allowed) and permission bits;
        // fchown first, as it may clear set-id bits.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)!::fchown(fd, st.st_uid, st.st_gid);
        (void)!::fchmod(fd, st.st_mode & 07777);
    }
    int error = 0;
    std::size_t written = 0;
    if (!WriteAll(fd, bytes, 0, written)) {
        error = errno;
    } else if (!file.Close()) {
        error = errno;
    } else if (::rename(tmp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error == 0) {
        lastWriteFailure = FileWriteFailure::None;
        return true;
    }
    file.Close();
    ::unlink(tmp.c_str());
    return exists && InPlaceMayWork(error) ? inPlace() : fail(FailureOf(error));
}

#endif
