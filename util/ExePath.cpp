// The executable's own path and its folder, without std::filesystem (the
// Windows program links none).
#include "util/ExePath.h"

#include "util/TextFile.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace jww {
namespace {

bool IsDelimiter(char16_t c)
{
#ifdef _WIN32
    return c == u'\\' || c == u'/' || c == u':';
#else
    return c == u'/';
#endif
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
    return ramus::DecodeUtf8(buf, ramus::Utf8Errors::Escape);
#endif
}

std::u16string FolderOf(const std::u16string& exePath)
{
    for (std::size_t i = exePath.size(); i > 0; --i)
        if (IsDelimiter(exePath[i - 1])) return exePath.substr(0, i);
    return {};
}

std::u16string TempFilePath()
{
    const std::u16string exe = ExecutablePath();
    if (exe.empty()) return {};
    return FolderOf(exe) + u"JWC_TEMP.TXT";
}

}  // namespace jww
