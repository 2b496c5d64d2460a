// How much room the reader makes ahead in a list while a file is read in
// blocks: the entities read so far, projected over the whole file as if its
// later parts held entities as densely as the part read. A projection from a
// small share can be far too large (a file whose first megabyte is texts and
// whose other hundreds of megabytes are lines the reader ignores), so it is
// bounded twice: by what the rest of the file can hold at all, and by a
// multiple of what the list holds now.
#pragma once

#include <algorithm>
#include <cstdint>

namespace jww::detail {

// The fewest bytes of the file that one entity takes: a point record "pt"
// with one value and the empty token after a trailing blank ("pt 0 ") and a
// line break.
inline constexpr std::uint64_t kMinEntityRecordBytes = 6;

// The most room made ahead, as a multiple of the entities a list holds now:
// larger projections are trusted only this far, and the room grows again
// only once the list holds twice as many.
inline constexpr std::uint64_t kMaxAheadFactor = 16;

struct AheadRoom {
    std::uint64_t likely;  // the entities the list is likely to hold: room is made when its capacity is below
    std::uint64_t room;    // the room to make then (at least `likely`)
};

// The room for a list of `count` entities once `read` bytes of a file of
// `size` bytes are read: the projection and an eighth more, so that an
// estimate that the next blocks raise by a little moves nothing, never more
// than `count` plus an entity for each kMinEntityRecordBytes of the rest, nor
// more than kMaxAheadFactor times `count`. While that factor bounds it, the
// likely count is half the room, so that the list moves again only once it
// has doubled, not after every block. Nothing ahead (both `count`) before
// anything is read, for an empty list, and once the whole file is read.
constexpr AheadRoom RoomAhead(std::uint64_t count, std::uint64_t read, std::uint64_t size)
{
    if (count == 0 || read == 0 || size <= read) return {count, count};
    const double projected = static_cast<double>(count) * (static_cast<double>(size) / static_cast<double>(read));
    const std::uint64_t byRest = count + (size - read) / kMinEntityRecordBytes;
    const std::uint64_t byFactor = count * kMaxAheadFactor;
    const std::uint64_t bound = std::min(byRest, byFactor);
    // Compared as doubles: a projection beyond every bound is never
    // converted to an integer it does not fit.
    const double withMargin = projected * 1.125;
    const std::uint64_t room = withMargin < static_cast<double>(bound) ? static_cast<std::uint64_t>(withMargin) : bound;
    const std::uint64_t likelyBound = room == byFactor ? byFactor / 2 : room;
    const std::uint64_t likely =
        projected < static_cast<double>(likelyBound) ? static_cast<std::uint64_t>(projected) : likelyBound;
    return {std::max(likely, count), std::max(room, count)};
}

}  // namespace jww::detail
