// Reading a whole file's bytes, bounded, over the platform's FileByteStream
// (TextFilePosix.cpp, TextFileWin32.cpp): the same on every system.
#include "internal/FileBytes.h"

#include <algorithm>

// The apparent size only sizes the first read (sparse and growing files, and
// files that report no size, are read as they turn out); nothing larger than
// `limit` + 1 bytes is ever allocated.
ramus::FileReadFailure ReadFileBytes(const std::u16string& path, std::size_t limit, bool wholeOrNothing,
                                     std::string& bytes)
{
    FileByteStream file;
    if (const ramus::FileReadFailure why = file.Open(path); why != ramus::FileReadFailure::None) return why;
    const bool sized = file.Size() >= 0;
    // Compared before it is narrowed: a size past what std::size_t holds.
    const unsigned long long apparent = sized ? static_cast<unsigned long long>(file.Size()) : 0;
    if (sized && wholeOrNothing && apparent > limit) return ramus::FileReadFailure::TooLarge;

    constexpr std::size_t kStep = std::size_t{1} << 16;
    // One byte beyond the size, so that the end shows in the first read.
    bytes.assign(sized ? static_cast<std::size_t>(std::min<unsigned long long>(apparent, limit)) + 1
                       : std::min(kStep, limit + 1),
                 '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit) break;
            bytes.resize(std::min(std::max(2 * used, kStep), limit + 1));
        }
        const long long got = file.Read(bytes.data() + used, bytes.size() - used);
        if (got < 0) return file.ReadFailure();
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > limit) {
        if (wholeOrNothing) return ramus::FileReadFailure::TooLarge;
        used = limit;
    }
    bytes.resize(used);
    return ramus::FileReadFailure::None;
}
