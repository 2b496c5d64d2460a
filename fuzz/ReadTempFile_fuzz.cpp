// Fuzz target of the temp-file reader: arbitrary bytes are decoded as the
// host file would be, split into lines and read line by line into a fresh
// exchange object. Besides the sanitizers, the global entity index is
// checked: every entry must name an existing element of its kind's list.
// The same bytes are also read as a file, which splits the lines itself:
// both objects must agree; and read as a file in tiny blocks and whole,
// which must leave everything alike.
#include "ReadState.h"
#include "jww/EntityKinds.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "util/TextFile.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One file per fuzzing process, removed when it ends.
#ifdef _WIN32
// The temporary folder is the user's own on Windows, so a name of the
// process's own is enough there.
class ScratchFile {
public:
    ScratchFile()
        : path_(std::filesystem::temp_directory_path() / ("ramus-fuzz-" + std::to_string(::_getpid()) + ".txt"))
    {
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The file's whole content becomes `size` bytes at `data`.
    void Hold(const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) std::abort();
    }

private:
    std::filesystem::path path_;
};
#else
// mkstemp makes it under a name nobody can guess or take first (a link
// planted in the shared temporary folder would otherwise be written
// through); each input is written through the descriptor that made it.
class ScratchFile {
public:
    ScratchFile()
    {
        std::string name = (std::filesystem::temp_directory_path() / "ramus-fuzz-XXXXXX").string();
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) {
            std::perror("ramus-fuzz: mkstemp");
            std::abort();
        }
        path_ = name;
    }
    ~ScratchFile()
    {
        ::close(fd_);
        std::filesystem::remove(path_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The file's whole content becomes `size` bytes at `data`.
    void Hold(const std::uint8_t* data, std::size_t size) const
    {
        if (::ftruncate(fd_, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_ = -1;
    std::filesystem::path path_;
};
#endif

// The store and the working state that reading leaves, as far as the two
// ways of reading must agree on them.
bool SameRead(const TJGdata& a, const TJGdata& b)
{
    if (a.EntN != b.EntN) return false;
    bool sameCounts = true;
    jww::ForEachEntityList(a, [&](auto kind, std::int32_t count, const auto&) {
        sameCounts = sameCounts && count == jww::EntityCount(b, kind);
    });
    if (!sameCounts) return false;
    for (std::int32_t k = 0; k < a.EntN; ++k) {
        const TJwwEntNo& x = a.EntNo[static_cast<std::size_t>(k)];
        const TJwwEntNo& y = b.EntNo[static_cast<std::size_t>(k)];
        if (x.yn != y.yn || x.no != y.no) return false;
    }
    for (std::int32_t k = 0; k < a.EntLineN; ++k) {
        const TJwwEntLine& x = a.EntLine[static_cast<std::size_t>(k)];
        const TJwwEntLine& y = b.EntLine[static_cast<std::size_t>(k)];
        if (std::memcmp(&x.x1, &y.x1, 4 * sizeof(double)) != 0 || x.CrvNo != y.CrvNo) return false;
    }
    for (std::int32_t k = 0; k < a.EntTextN; ++k) {
        if (a.EntText[static_cast<std::size_t>(k)].st != b.EntText[static_cast<std::size_t>(k)].st) return false;
    }
    const auto wa = TJGdataInternals::Working(a);
    const auto wb = TJGdataInternals::Working(b);
    return a.ZumenFile == b.ZumenFile && wa.Font == wb.Font && wa.CrvNo == wb.CrvNo && wa.CrvFl == wb.CrvFl &&
           wa.DimFl == wb.DimFl && wa.Attr == wb.Attr && wa.IPNo == wb.IPNo && a.IPointN == b.IPointN;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ramus::DecodedText decoded = ramus::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    TJGdata jg;
    ramus::ForEachLine(decoded.text, [&jg](std::u16string_view line) { TJGdataInternals::ReadTempLine(jg, line); });

    std::int32_t total = 0;
    jww::ForEachEntityList(jg, [&total](auto, std::int32_t count, const auto&) { total += count; });
    if (total != jg.EntN) __builtin_trap();
    for (std::int32_t k = 0; k < jg.EntN; ++k) {
        const TJwwEntNo& e = jg.EntNo[static_cast<std::size_t>(k)];
        if (e.no < 0 || e.no >= jww::EntityCount(jg, e.yn)) __builtin_trap();
    }
    const auto w = TJGdataInternals::Working(jg);
    if (w.LGrp < 0 || w.LGrp > 15 || w.Lay < 0 || w.Lay > 15) __builtin_trap();

    static const ScratchFile file;
    file.Hold(data, size);
    const std::u16string path = file.Path().u16string();
    TJGdata read;
    if (!read.OpenTempFile(path)) __builtin_trap();
    if (!SameRead(jg, read)) __builtin_trap();
    // Read in blocks of a few bytes, lines straddle the blocks everywhere;
    // read whole, the file is decoded whole. Both leave everything alike.
    TJGdata small, whole;
    if (!TJGdataInternals::ReadTempFileInBlocks(small, path, 61)) __builtin_trap();
    if (!TJGdataInternals::ReadTempFileWhole(whole, path)) __builtin_trap();
    const std::vector<std::string> state = read_state::Lines(whole);
    if (read_state::Lines(small) != state || read_state::Lines(read) != state) __builtin_trap();
    return 0;
}
