// The tests' one temporary-folder helper: a fresh folder for one test under
// the system's temporary folder, removed with everything in it when the
// object goes; paths and names inside it, and whole-file bytes in and out.
// Portable to Windows (no mkdtemp, no setenv).
#pragma once

#include "util/MyFunc.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace test_support {

class TempDir {
public:
    TempDir()
    {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string leaf = "ramus-test-" + std::to_string(ProcessId()) + "-" +
                                     std::to_string(counter.fetch_add(1)) + "-" + std::to_string(random());
            std::error_code ec;
            if (std::filesystem::create_directory(base / leaf, ec)) {  // false: it was there already
                root_ = base / leaf;
                return;
            }
        }
    }
    ~TempDir()
    {
        if (root_.empty()) return;
        // Tests take rights away from folders; give them back so that
        // everything can go.
        std::error_code ec;
        const auto all = std::filesystem::perms::owner_all;
        std::filesystem::permissions(root_, all, std::filesystem::perm_options::add, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec))
                std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(root_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool Made() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }
    // The entry `relative` (UTF-8, '/' between folders) inside the folder.
    std::filesystem::path Path(std::string_view relative = {}) const
    {
        if (relative.empty()) return root_;
        return root_ / std::filesystem::path(std::u8string(relative.begin(), relative.end())).make_preferred();
    }
    // The same as a name for the functions that take UTF-16 names.
    std::u16string Name(std::string_view relative = {}) const { return ramus::PathName(Path(relative)); }

    // The entries of the folder (or of one inside it), names only, as UTF-8.
    std::vector<std::string> Entries(std::string_view relative = {}) const
    {
        std::vector<std::string> names;
#ifdef _WIN32
        // The Win32 listing, which also takes the long-path form beyond the
        // classic 260 characters (the C runtime's does not).
        std::wstring pattern = std::filesystem::absolute(Path(relative)).native();
        if (pattern.size() >= 248) pattern = L"\\\\?\\" + pattern;
        pattern += L"\\*";
        WIN32_FIND_DATAW found;
        const HANDLE h = FindFirstFileW(pattern.c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring n = found.cFileName;
            if (n == L"." || n == L"..") continue;
            const std::u8string u = std::filesystem::path(n).u8string();
            names.emplace_back(u.begin(), u.end());
        } while (FindNextFileW(h, &found));
        FindClose(h);
#else
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Path(relative), ec)) {
            const std::u8string n = e.path().filename().u8string();
            names.emplace_back(n.begin(), n.end());
        }
#endif
        return names;
    }

private:
    static long long ProcessId()
    {
#ifdef _WIN32
        return _getpid();
#else
        return ::getpid();
#endif
    }
    std::filesystem::path root_;
};

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole content, or nothing when the file cannot be read (a missing file
// differs from an empty one).
inline std::optional<std::string> ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The byte-order mark that starts a UTF-8 file of the host's and the
// settings file.
inline const std::string kBom = "\xEF\xBB\xBF";

// Sets an environment variable for this process.
inline void SetEnv(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

}  // namespace test_support
