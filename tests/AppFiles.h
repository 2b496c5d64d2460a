// Test helper for the tool's own tests: a fresh folder that stands for the
// executable's folder, and whole-file bytes in and out.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        // No mkdtemp: a random name, tried until one is new.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && Path.empty(); ++attempt) {
            const std::filesystem::path p =
                std::filesystem::temp_directory_path() / ("ramus-test-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(p, ec)) Path = p;
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "ramus-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) Path = pattern;
#endif
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!Path.empty()) std::filesystem::remove_all(Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const
    {
        return Path / name;
    }
    std::filesystem::path Path;
};

inline std::u16string U16(const std::filesystem::path& p)
{
    return p.u16string();
}

// The whole content, or nothing when the file cannot be read.
inline std::optional<std::string> ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline const std::string kBom = "\xEF\xBB\xBF";
