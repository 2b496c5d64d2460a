// The conversion between UTF-16 names and std::filesystem paths (NamePath,
// PathName). Apart from the file tests, so that a program that only tests,
// reads and writes files by name links no std::filesystem on Windows.
#include "util/MyFunc.h"

#include "util/TextFile.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool ramus::NamePath(std::u16string_view name, fs::path& out)
{
    if (name.find(u'\0') != std::u16string_view::npos) return false;
#ifdef _WIN32
    // Windows names are UTF-16 already, lone surrogates included.
    out = fs::path(std::wstring(name.begin(), name.end()));
#else
    out = fs::path(ramus::EncodeUtf8(name, ramus::Utf8Errors::Escape));
#endif
    return true;
}

std::u16string ramus::PathName(const fs::path& path)
{
#ifdef _WIN32
    const std::wstring& native = path.native();
    return std::u16string(native.begin(), native.end());
#else
    return ramus::DecodeUtf8(path.native(), ramus::Utf8Errors::Escape);
#endif
}
