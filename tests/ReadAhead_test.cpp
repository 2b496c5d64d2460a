// The room the reader makes ahead in a list: the share read so far projected
// over the file, never beyond what the rest of the file can hold nor far
// beyond what the list holds; a list that fills evenly moves a few times in
// all, not after every block; and room that cannot be had leaves the list
// as it was.
#include "jww/internal/ReadAhead.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/CountedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using jww::detail::kMaxAheadFactor;
using jww::detail::kMinEntityRecordBytes;
using jww::detail::RoomAhead;

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;

TEST(ReadAhead, RoomIsTheProjectionWithinItsBounds)
{
    struct Case {
        const char* name;
        std::uint64_t count, read, size;
        std::uint64_t below, room, likely;
    };
    const Case cases[] = {
        {"nothing read yet", 500, 0, 10 * kMB, 500, 500, 500},
        {"the whole file read", 500, 10 * kMB, 10 * kMB, 500, 500, 500},
        {"an empty list", 0, kMB, 10 * kMB, 0, 0, 0},
        {"a quarter read", 4000, kMB, 4 * kMB, 16000, 18000, 16000},
        {"the rest holds fewer", 100, 600, 1200, 200, 200, 200},
        {"the projection beyond the factor", 70000, kMB, 301 * kMB, 70000 * kMaxAheadFactor / 2,
         70000 * kMaxAheadFactor, 70000 * kMaxAheadFactor},
        {"a projection beyond every integer", 2'000'000'000, 1, std::numeric_limits<std::uint64_t>::max(),
         2'000'000'000 * kMaxAheadFactor / 2, 2'000'000'000 * kMaxAheadFactor, 2'000'000'000 * kMaxAheadFactor},
    };
    for (const Case& c : cases) {
        const jww::detail::AheadRoom ahead = RoomAhead(c.count, c.read, c.size);
        EXPECT_EQ(ahead.below, c.below) << c.name;
        EXPECT_EQ(ahead.room, c.room) << c.name;
        EXPECT_EQ(ahead.likely, c.likely) << c.name;
    }
    // Wherever the file stands, the room stays within what the rest can hold.
    for (std::uint64_t count : {1, 7, 1000, 123456}) {
        for (std::uint64_t read = 1; read < 100 * kMB; read = read * 3 + 1) {
            const std::uint64_t size = read + read / 5 + 11;
            const jww::detail::AheadRoom ahead = RoomAhead(count, read, size);
            EXPECT_LE(ahead.room, count + (size - read) / kMinEntityRecordBytes) << count << " " << read;
            EXPECT_LE(ahead.below, ahead.room);
            EXPECT_LE(ahead.likely, ahead.room);
            EXPECT_GE(ahead.below, count);
        }
    }
}

// The list of a file of 300 blocks holding the same number of entities
// each, reserved by the reader's rule after every block: while the factor
// bounds the projection the list moves once it has doubled, and once the
// projection is within the factor it gets room for the whole file.
TEST(ReadAhead, AnEvenlyFilledListMovesAFewTimes)
{
    constexpr std::uint64_t kBlocks = 300, kPerBlock = 20000;
    std::uint64_t capacity = 0;
    int moves = 0;
    for (std::uint64_t block = 1; block <= kBlocks; ++block) {
        const std::uint64_t count = block * kPerBlock;
        if (count > capacity) {  // filled: the block rule grows the list fourfold
            capacity = std::max(count, 4 * capacity);
            ++moves;
        }
        const jww::detail::AheadRoom ahead = RoomAhead(count, block * kMB, kBlocks * kMB);
        if (ahead.below > capacity) {
            capacity = ahead.room;
            ++moves;
        }
    }
    EXPECT_GE(capacity, kBlocks * kPerBlock);
    EXPECT_LE(moves, 8);
}

TEST(ReadAhead, RoomThatCannotBeHadLeavesTheList)
{
    std::vector<TJwwEntText> list(1000);
    list[999].st = u"kept";
    const TJwwEntText* const before = list.data();
    const std::size_t capacity = list.capacity();
    EXPECT_FALSE(TryReserveCounted(list, list.max_size(), list.max_size()));
    EXPECT_EQ(list.data(), before);
    EXPECT_EQ(list.capacity(), capacity);
    EXPECT_EQ(list[999].st, u"kept");
    EXPECT_TRUE(TryReserveCounted(list, 5000, 5000));
    EXPECT_GE(list.capacity(), 5000U);
    EXPECT_EQ(list[999].st, u"kept");
}

}  // namespace
