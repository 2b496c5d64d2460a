// File tests on UTF-16 names; on Windows also the names' long-path form for
// the wide file API. On Windows nothing here goes through std::filesystem:
// its path type brings the C++ locale machinery into every program that
// tests a file (more than half of the dialog's executable).
#include "util/MyFunc.h"

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "internal/NativePath.h"

#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

#ifdef _WIN32

bool Win32Path(std::u16string_view name, std::wstring& out)
{
    if (name.find(u'\0') != std::u16string_view::npos) return false;
    out.assign(name.begin(), name.end());
    // Below the folder limit (248: a file name must still fit) nothing changes.
    if (out.size() < 248 || out.starts_with(L"\\\\?\\")) return true;
    std::wstring full(out.size() + 16, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(out.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return true;  // as given
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n + 1);
    }
    if (full.starts_with(L"\\\\?\\")) {
        out = std::move(full);
    } else if (full.starts_with(L"\\\\")) {
        out = L"\\\\?\\UNC\\" + full.substr(2);
    } else {
        out = L"\\\\?\\" + full;
    }
    return true;
}

bool FileThere(std::u16string_view name)
{
    std::wstring w;
    if (name.empty() || !Win32Path(name, w)) return false;
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A link: what it names decides.
    HANDLE h = CreateFileW(w.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool file = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    return file;
}

bool FileErase(std::u16string_view name)
{
    std::wstring w;
    if (name.empty() || !Win32Path(name, w)) return false;
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteFileW(w.c_str()) != 0;  // a link is deleted itself
}

#else

namespace fs = std::filesystem;

bool FileThere(std::u16string_view name)
{
    fs::path p;
    if (name.empty() || !ramus::NamePath(name, p)) return false;
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows links
}

// Deletes files only: std::filesystem::remove would also take an empty
// folder. A link is deleted itself, not its target.
bool FileErase(std::u16string_view name)
{
    fs::path p;
    if (name.empty() || !ramus::NamePath(name, p)) return false;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || fs::is_directory(st)) return false;
    return fs::remove(p, ec) && !ec;
}

#endif
