// Reading and replacing whole files on Windows, through the wide file API
// with long paths: bounded reads, and the primitives that the one replace
// policy (ReplaceFile.cpp) is written against, with a short retry while
// another program holds the file.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "internal/FileBytes.h"
#include "internal/FileReplace.h"
#include "internal/NativePath.h"
#include "util/MyFunc.h"
#include "util/TextFile.h"

#include <algorithm>

namespace {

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
    // Hands the handle over: it is no longer closed here.
    HANDLE Release()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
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
ramus::FileReadFailure ReadFailureOf(DWORD error)
{
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
            return ramus::FileReadFailure::Missing;
        case ERROR_ACCESS_DENIED:
            return ramus::FileReadFailure::Permission;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ramus::FileReadFailure::InUse;
        case ERROR_DIRECTORY:
            return ramus::FileReadFailure::NotAFile;
        case ERROR_FILE_TOO_LARGE:
            return ramus::FileReadFailure::TooLarge;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ramus::FileReadFailure::NoMemory;
        default:
            return ramus::FileReadFailure::Other;
    }
}

}  // namespace

FileByteStream::~FileByteStream()
{
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

ramus::FileReadFailure FileByteStream::Open(const std::u16string& path)
{
    std::wstring name;
    if (handle_ != -1 || !Win32Path(path, name)) return ramus::FileReadFailure::Other;
    Handle file(
        OpenRetrying(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder refuses to be opened as a file with "access denied".
        const DWORD a = GetFileAttributesW(name.c_str());
        if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) return ramus::FileReadFailure::NotAFile;
        return ReadFailureOf(error);
    }
    // A pipe or a device opened by its name is no file, as on POSIX systems.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return ramus::FileReadFailure::NotAFile;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadFailureOf(GetLastError());
    size_ = static_cast<long long>(size.QuadPart);
    handle_ = reinterpret_cast<std::intptr_t>(file.Release());
    return ramus::FileReadFailure::None;
}

long long FileByteStream::Read(char* to, std::size_t n)
{
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), to, want, &got, nullptr)) {
        readFailure_ = ReadFailureOf(GetLastError());
        return -1;
    }
    return static_cast<long long>(got);
}

ramus::FileReadFailure ramus::WhyNoFileThere(const std::u16string& path)
{
    std::wstring name;
    if (path.empty() || !Win32Path(path, name)) return ramus::FileReadFailure::Other;
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a != INVALID_FILE_ATTRIBUTES)
        return (a & FILE_ATTRIBUTE_DIRECTORY) ? ramus::FileReadFailure::NotAFile : ramus::FileReadFailure::Other;
    return ReadFailureOf(GetLastError());
}

namespace file_detail {

namespace {

HANDLE HandleOf(const OpenFile& file)
{
    return reinterpret_cast<HANDLE>(file.handle_);
}

OsError Opened(HANDLE h, OpenFile& file)
{
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    file.handle_ = reinterpret_cast<std::intptr_t>(h);
    return kNoError;
}

OsError Succeeded(BOOL ok)
{
    return ok ? kNoError : GetLastError();
}

bool SeekTo(OpenFile& file, std::uint64_t offset)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(HandleOf(file), at, nullptr, FILE_BEGIN);
}

}  // namespace

// INVALID_HANDLE_VALUE is -1, the closed state.
static_assert(OpenFile::kClosed == -1);

OpenFile::~OpenFile()
{
    Close();
}

OsError OpenFile::Close()
{
    const HANDLE h = HandleOf(*this);
    handle_ = kClosed;
    return h == INVALID_HANDLE_VALUE ? kNoError : Succeeded(CloseHandle(h));
}

bool NativeNameOf(const std::u16string& path, NativeName& name)
{
    return !path.empty() && Win32Path(path, name);
}

NativeName FileWrittenThrough(const NativeName& given)
{
    return given;
}

FileState StateOf(const NativeName& target)
{
    FileState state;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return state;
    state.exists = true;
    state.regular = !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    state.attributes = attributes;
    return state;
}

OsError MayWrite(const NativeName& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) ? ERROR_ACCESS_DENIED
                                                                                           : kNoError;
}

void RemoveUnlessFolder(const NativeName& given)
{
    const DWORD a = GetFileAttributesW(given.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(given.c_str());
}

void Remove(const NativeName& name)
{
    DeleteFileW(name.c_str());
}

OsError OpenUnnamed(const NativeName&, const FileState&, OpenFile&)
{
    return ERROR_NOT_SUPPORTED;  // every file has a name here
}

OsError NameTemporary(OpenFile&, const NativeName&)
{
    return ERROR_NOT_SUPPORTED;
}

OsError CreateNew(const NativeName& name, const FileState&, OpenFile& file)
{
    return Opened(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
                  file);
}

bool NameTaken(OsError error)
{
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

void KeepAttributes(OpenFile& file, const FileState& replaced)
{
    // The replaced file's attributes, which a new file would not have.
    const DWORD kept = replaced.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!replaced.exists || kept == 0) return;
    FILE_BASIC_INFO info{};  // zero times: left as they are
    info.FileAttributes = kept;
    SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &info, sizeof info);
}

OsError WriteAt(OpenFile& file, std::string_view bytes, std::uint64_t offset, std::size_t& done)
{
    done = 0;
    if (!SeekTo(file, offset)) return GetLastError();
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(HandleOf(file), bytes.data() + done, want, &wrote, nullptr)) return GetLastError();
        if (wrote == 0) return ERROR_DISK_FULL;  // nothing written, and no error said why
        done += wrote;
    }
    return kNoError;
}

OsError Flush(OpenFile& file)
{
    return Succeeded(FlushFileBuffers(HandleOf(file)));
}

OsError RenameOver(const NativeName& from, const NativeName& to)
{
    // MoveFileExW rather than ReplaceFileW: the attributes that matter are
    // copied beforehand, and ReplaceFileW leaves backup files of its own
    // behind where it fails (wine). Tried again for a moment while another
    // program holds the target.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return kNoError;
        error = GetLastError();
        if (!HeldByAnother(error) || attempt == kAttempts) break;
        Sleep(kPauseMs);
    }
    return error;
}

OsError OpenInPlace(const NativeName& target, bool readable, OpenFile& file, std::uint64_t& size)
{
    const DWORD access = readable ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
    if (const OsError error = Opened(OpenRetrying(target, access, FILE_SHARE_READ, OPEN_ALWAYS), file);
        error != kNoError)
        return error;
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(HandleOf(file), &length)) return GetLastError();
    size = static_cast<std::uint64_t>(length.QuadPart);
    return kNoError;
}

OsError ReadStart(OpenFile& file, std::string& into)
{
    if (!SeekTo(file, 0)) return GetLastError();
    std::size_t done = 0;
    while (done < into.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(into.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(HandleOf(file), into.data() + done, want, &got, nullptr)) return GetLastError();
        if (got == 0) return ERROR_HANDLE_EOF;  // shorter than it said
        done += got;
    }
    return kNoError;
}

OsError CutAt(OpenFile& file, std::uint64_t size)
{
    return SeekTo(file, size) ? Succeeded(SetEndOfFile(HandleOf(file))) : GetLastError();
}

ramus::FileWriteFailure FailureOf(OsError error)
{
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return ramus::FileWriteFailure::Permission;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ramus::FileWriteFailure::InUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return ramus::FileWriteFailure::NoSpace;
        case ERROR_DIRECTORY:
            return ramus::FileWriteFailure::NotAFile;
        default:
            return ramus::FileWriteFailure::Other;
    }
}

bool InPlaceMayWork(OsError error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

std::vector<NativeName> EntriesStartingWith(const NativeName& folder, const NativeName& start)
{
    std::vector<NativeName> names;
    WIN32_FIND_DATAW found;
    const NativeName pattern = folder + start + L"*";
    const HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        // The pattern also matches short 8.3 names; only the long one counts.
        const std::wstring_view name = found.cFileName;
        if (name.substr(0, start.size()) == start) names.emplace_back(name);
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

unsigned long long ThisProcess()
{
    return GetCurrentProcessId();
}

bool ProcessRuns(unsigned long long pid)
{
    if (pid > 0xFFFFFFFFull) return true;  // no process number: not ours to judge
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;  // denied: it runs
    // A process that has ended but is still held open by someone has ended.
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
}

}  // namespace file_detail

#endif
