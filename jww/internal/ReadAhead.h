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
// only once the list holds twice as many. An even file of up to about this
// many blocks gets all its room after the first block, as if unbounded; a
// file whose entities stop early costs at most this multiple of what they
// hold, in room that is never touched.
inline constexpr std::uint64_t kMaxAheadFactor = 64;

struct AheadRoom {
    std::uint64_t below;   // room is made when the list's capacity is below this
    std::uint64_t room;    // the room to make then
    std::uint64_t likely;  // of the room, what the list is likely to fill
};

// The room for a list of `count` entities once `read` bytes of a file of
// `size` bytes are read: the projection and an eighth more, so that an
// estimate that the next blocks raise by a little moves nothing, never more
// than `count` plus an entity for each kMinEntityRecordBytes of the rest, nor
// more than kMaxAheadFactor times `count`. Room is made when the capacity is
// below the projection, or, while the factor bounds the room, below half of
// it, so that the list moves again once it has doubled, not after every
// block. Nothing ahead (all `count`) before anything is read, for an empty
// list, and once the whole file is read.
constexpr AheadRoom RoomAhead(std::uint64_t count, std::uint64_t read, std::uint64_t size)
{
    if (count == 0 || read == 0 || size <= read) return {count, count, count};
    const double projected = static_cast<double>(count) * (static_cast<double>(size) / static_cast<double>(read));
    const std::uint64_t byRest = count + (size - read) / kMinEntityRecordBytes;
    const std::uint64_t byFactor = count * kMaxAheadFactor;
    const std::uint64_t bound = std::min(byRest, byFactor);
    // Compared as doubles: a projection beyond every bound is never
    // converted to an integer it does not fit.
    const double withMargin = projected * 1.125;
    const std::uint64_t room = withMargin < static_cast<double>(bound) ? static_cast<std::uint64_t>(withMargin) : bound;
    const std::uint64_t likely =
        std::max(count, projected < static_cast<double>(room) ? static_cast<std::uint64_t>(projected) : room);
    // Both bounds and the projection (size > read) are at least `count`, so
    // every value below is too.
    const std::uint64_t below = room == byFactor ? byFactor / 2 : likely;
    return {below, room, likely};
}

}  // namespace jww::detail
