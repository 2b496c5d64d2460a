// File tests on UTF-16 names, and the conversion between names and
// file-system paths.
#include "util/MyFunc.h"

#include "util/NativePath.h"
#include "util/TextFile.h"

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;

bool NamePath(std::u16string_view name, fs::path& out)
{
    if (name.find(u'\0') != std::u16string_view::npos) return false;
#ifdef _WIN32
    // Windows names are UTF-16 already, lone surrogates included.
    out = fs::path(std::wstring(name.begin(), name.end()));
#else
    out = fs::path(EncodeUtf8(name, Utf8Errors::Escape));
#endif
    return true;
}

std::u16string PathName(const fs::path& path)
{
#ifdef _WIN32
    const std::wstring& native = path.native();
    return std::u16string(native.begin(), native.end());
#else
    return DecodeUtf8(path.native(), Utf8Errors::Escape);
#endif
}

#ifdef _WIN32

std::wstring Win32Path(const fs::path& path)
{
    const std::wstring& given = path.native();
    // Below the folder limit (248: a file name must still fit) nothing changes.
    if (given.size() < 248 || given.starts_with(L"\\\\?\\")) return given;
    std::wstring full(given.size() + 16, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return given;
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n + 1);
    }
    if (full.starts_with(L"\\\\?\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool FileThere(std::u16string_view name)
{
    fs::path p;
    if (name.empty() || !NamePath(name, p)) return false;
    const std::wstring w = Win32Path(p);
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
    fs::path p;
    if (name.empty() || !NamePath(name, p)) return false;
    const std::wstring w = Win32Path(p);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteFileW(w.c_str()) != 0;  // a link is deleted itself
}

#else

bool FileThere(std::u16string_view name)
{
    fs::path p;
    if (name.empty() || !NamePath(name, p)) return false;
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows links
}

// Deletes files only: std::filesystem::remove would also take an empty
// folder. A link is deleted itself, not its target.
bool FileErase(std::u16string_view name)
{
    fs::path p;
    if (name.empty() || !NamePath(name, p)) return false;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || fs::is_directory(st)) return false;
    return fs::remove(p, ec) && !ec;
}

#endif
