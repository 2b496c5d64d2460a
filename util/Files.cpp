// File tests on UTF-16 names.
#include "util/MyFunc.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

bool NamePath(std::u16string_view name, fs::path& out)
{
#ifdef _WIN32
    std::wstring native;
#else
    std::string native;
#endif
    native.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (c == 0) return false;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
#ifdef _WIN32
        if (c >= 0x10000) {
            native.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            native.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            native.push_back(static_cast<wchar_t>(c));
        }
#else
        if (c < 0x80) {
            native.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            native.push_back(static_cast<char>(0xC0 | (c >> 6)));
            native.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            native.push_back(static_cast<char>(0xE0 | (c >> 12)));
            native.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            native.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            native.push_back(static_cast<char>(0xF0 | (c >> 18)));
            native.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            native.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            native.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
#endif
    }
    out = fs::path(std::move(native));
    return true;
}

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
