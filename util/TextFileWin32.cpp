// Reading and replacing whole files on Windows, through the wide file API
// with long paths: bounded reads, and the atomic replace through a sibling
// temporary (MoveFileExW) with a short retry while another
// program holds the file and the same fallback as elsewhere, writing in
// place when the folder refuses new files.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "util/MyFunc.h"
#include "util/TextFile.h"
#include "util/internal/FileBytes.h"
#include "util/internal/NativePath.h"

#include <algorithm>
#include <atomic>

namespace {

thread_local FileWriteFailure lastWriteFailure = FileWriteFailure::None;

// A virus scanner or an indexer may hold a file for a moment without
// sharing it: a write tries again this often, this long apart.
constexpr int kAttempts = 10;
constexpr DWORD kPauseMs = 50;

// Closes a file handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool Close()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h == INVALID_HANDLE_VALUE || CloseHandle(h);
    }

private:
    HANDLE h_;
};

bool HeldByAnother(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// CreateFileW, tried again for a moment while another program holds the file.
HANDLE OpenRetrying(const std::wstring& name, DWORD access, DWORD share, DWORD disposition)
{
    for (int attempt = 1;; ++attempt) {
        const HANDLE h = CreateFileW(name.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return h;
        const DWORD error = GetLastError();
        if (attempt == kAttempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)) return h;
        Sleep(kPauseMs);
        SetLastError(error);
    }
}

// Why a file could not be opened or read, from the error of the call.
FileReadFailure ReadFailureOf(DWORD error)
{
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
            return FileReadFailure::Missing;
        case ERROR_ACCESS_DENIED:
            return FileReadFailure::Permission;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileReadFailure::InUse;
        case ERROR_DIRECTORY:
            return FileReadFailure::NotAFile;
        case ERROR_FILE_TOO_LARGE:
            return FileReadFailure::TooLarge;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return FileReadFailure::NoMemory;
        default:
            return FileReadFailure::Other;
    }
}

FileWriteFailure FailureOf(DWORD error)
{
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileWriteFailure::Permission;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return FileWriteFailure::NoSpace;
        case ERROR_DIRECTORY:
            return FileWriteFailure::NotAFile;
        default:
            return FileWriteFailure::Other;
    }
}

// Errors of creating or renaming the temporary after which writing the file
// itself may still work: the folder refuses new entries, or has no room for
// a second copy while the old one's space can be reused.
bool InPlaceMayWork(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

// Writes all of `bytes` at the file's start; `done` counts what was written.
bool WriteAll(HANDLE h, std::string_view bytes, std::size_t& done)
{
    done = 0;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return false;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, want, &wrote, nullptr)) return false;
        if (wrote == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += wrote;
    }
    return true;
}

bool CutAt(HANDLE h, unsigned long long size)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

// The file rewritten in place: the new bytes over the old ones, then cut to
// their length. When that fails midway the old content is put back with
// KeepFile; with RemoveFile the file is emptied (and then removed by the
// caller where it can be).
bool WriteInPlace(const std::wstring& target, std::string_view bytes, OnWriteFailure onFailure, FileWriteFailure& why)
{
    const bool keep = onFailure == OnWriteFailure::KeepFile;
    HANDLE h = OpenRetrying(target, keep ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE && keep && GetLastError() == ERROR_ACCESS_DENIED)
        h = OpenRetrying(target, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    Handle file(h);
    if (h == INVALID_HANDLE_VALUE) {
        why = FailureOf(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    std::string old;
    bool canRestore = false;
    if (keep) {
        old.resize(std::min(static_cast<std::size_t>(size.QuadPart), bytes.size()));
        DWORD got = 0;
        canRestore = old.size() < (1u << 30) &&
                     ReadFile(h, old.data(), static_cast<DWORD>(old.size()), &got, nullptr) && got == old.size();
    }
    std::size_t overwritten = 0;
    bool ok = WriteAll(h, bytes, overwritten) && CutAt(h, bytes.size());
    if (!ok) why = FailureOf(GetLastError());
    if (ok && !file.Close()) {
        why = FailureOf(GetLastError());
        ok = false;
    }
    if (ok) return true;
    if (file.get() != INVALID_HANDLE_VALUE) {
        std::size_t restored = 0;
        if (canRestore) {
            // Only what was overwritten goes back; the rest never changed.
            if (WriteAll(h, std::string_view(old).substr(0, overwritten), restored))
                CutAt(h, static_cast<unsigned long long>(size.QuadPart));
        } else if (!keep) {
            CutAt(h, 0);
        }
    }
    return false;
}

std::wstring HexOf(unsigned long long v)
{
    wchar_t buf[24];
    int n = 0;
    do {
        buf[n++] = L"0123456789abcdef"[v % 16];
        v /= 16;
    } while (v != 0);
    return std::wstring(std::make_reverse_iterator(buf + n), std::make_reverse_iterator(buf));
}

// Puts the written temporary in the place of `target`, trying again for a
// moment while another program holds the target. MoveFileExW rather than
// ReplaceFileW: the attributes that matter are copied beforehand, and
// ReplaceFileW leaves backup files of its own behind where it fails (wine).
DWORD Commit(const std::wstring& tmp, const std::wstring& target)
{
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        error = GetLastError();
        if (!HeldByAnother(error) || attempt == kAttempts) break;
        Sleep(kPauseMs);
    }
    return error;
}

}  // namespace

FileReadFailure ReadFileBytes(const std::u16string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes)
{
    std::wstring name;
    if (!Win32Path(path, name)) return FileReadFailure::Other;
    Handle file(
        OpenRetrying(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder refuses to be opened as a file with "access denied".
        const DWORD a = GetFileAttributesW(name.c_str());
        if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return FileReadFailure::NotAFile;
        return ReadFailureOf(error);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadFailureOf(GetLastError());
    const auto apparent = static_cast<unsigned long long>(size.QuadPart);
    if (wholeOrNothing && apparent > limit) return FileReadFailure::TooLarge;

    // One byte beyond the size, so that the end shows in the first read.
    bytes.assign(static_cast<std::size_t>(std::min<unsigned long long>(apparent, limit) + 1), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit) break;
            bytes.resize(std::min(std::max<std::size_t>(2 * used, 1 << 16), limit + 1));
        }
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - used, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + used, want, &got, nullptr)) return ReadFailureOf(GetLastError());
        if (got == 0) break;
        used += got;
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
    std::wstring name;
    if (path.empty() || !Win32Path(path, name)) return FileReadFailure::Other;
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a != INVALID_FILE_ATTRIBUTES)
        return (a & FILE_ATTRIBUTE_DIRECTORY) ? FileReadFailure::NotAFile : FileReadFailure::Other;
    return ReadFailureOf(GetLastError());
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
    std::wstring target;
    if (path.empty() || !Win32Path(path, target)) return false;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder of that name is never replaced nor removed.
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        lastWriteFailure = FileWriteFailure::NotAFile;
        return false;
    }
    auto fail = [&](FileWriteFailure why) {
        lastWriteFailure = why;
        if (onFailure == OnWriteFailure::RemoveFile) {
            const DWORD a = GetFileAttributesW(target.c_str());
            if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(target.c_str());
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
    // A read-only file is not replaced behind its back.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return fail(FileWriteFailure::Permission);

    // The temporary's name has a length of its own, so that a name near the
    // limit still has a sibling.
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = folder + L".~" + HexOf(GetCurrentProcessId()) + L"-" + HexOf(counter.fetch_add(1)) + L".tmp";
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return exists && InPlaceMayWork(error) ? inPlace() : fail(FailureOf(error));
    }
    Handle file(h);
    DWORD error = ERROR_SUCCESS;
    std::size_t written = 0;
    if (!WriteAll(h, bytes, written) || !file.Close()) error = GetLastError();
    if (error == ERROR_SUCCESS) {
        // The replaced file's attributes, which a new file would not have.
        const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (exists && kept != 0) SetFileAttributesW(tmp.c_str(), kept);
        error = Commit(tmp, target);
    }
    if (error == ERROR_SUCCESS) {
        lastWriteFailure = FileWriteFailure::None;
        return true;
    }
    file.Close();
    DeleteFileW(tmp.c_str());
    return exists && InPlaceMayWork(error) ? inPlace() : fail(FailureOf(error));
}

#endif
