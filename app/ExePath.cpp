// The executable's own path, its folder and its settings file's name.
#include "app/ExePath.h"

#include "util/MyFunc.h"

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <filesystem>
#endif

namespace {

bool IsDelimiter(char16_t c)
{
#ifdef _WIN32
    return c == u'\\' || c == u'/' || c == u':';
#else
    return c == u'/';
#endif
}

// Index just past the last path delimiter: where the file name starts.
std::size_t NameStart(const std::u16string& path)
{
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsDelimiter(path[i - 1])) return i;
    }
    return 0;
}

}  // namespace

std::u16string ExecutablePath()
{
#ifdef _WIN32
    // Grows until the name fits; 32767 characters is the longest path there is.
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size() && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::u16string(buf.begin(), buf.begin() + n);
        if (buf.size() > 32768) return {};
        buf.resize(buf.size() * 2);  // truncated: try a longer buffer
    }
#else
    std::string buf(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            break;
        }
        buf.resize(buf.size() * 2);  // possibly truncated: try a longer buffer
    }
    // The bytes of the name, whatever they are: a folder named in an old
    // code page still names the same folder when the name is used again.
    return PathName(std::filesystem::path(std::move(buf)));
#endif
}

std::u16string FolderOf(const std::u16string& exePath)
{
    return exePath.substr(0, NameStart(exePath));
}

std::u16string DatFileOf(const std::u16string& exePath)
{
    const std::size_t nameStart = NameStart(exePath);
    const std::size_t dot = exePath.rfind(u'.');
    if (dot != std::u16string::npos && dot >= nameStart) return exePath.substr(0, dot) + u".dat";
    return exePath + u".dat";
}
