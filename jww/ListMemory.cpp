// The advice on the storage of large counted lists: on Linux, transparent
// huge pages for the part of the block that whole 2 MiB pages cover. Systems
// that give huge pages to all memory, or to none, ignore it; elsewhere there
// is no advice to give.
#include "internal/CountedList.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void jww::detail::PreferLargePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    // Below a few huge pages the advice gains nothing worth a system call.
    if (bytes < 2 * kHugePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    // Advice only: when it is refused, the pages stay small.
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
