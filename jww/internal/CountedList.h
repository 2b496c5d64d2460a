// The growth rule of the exchange object's counted lists (the entity lists,
// the index EntNo and the command buffer): only the first `count` elements
// are meaningful, and the storage grows in blocks of 1000 elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

namespace jww::detail {

// Tells the system that the storage at `data`, of which the first `bytes`
// are going to be filled from start to end, may be backed with large pages:
// a list of a million entities is then brought in by a few hundred page
// faults instead of tens of thousands. Nothing for small blocks, or where
// the system has no such advice (ListMemory.cpp). Only what is likely to be
// filled is advised, as a large page is resident whole once touched.
void PreferLargePages(const void* data, std::size_t bytes);

// Reserves room for `capacity` elements, of which about `likelyFill` are
// going to be used, and advises PreferLargePages of those.
template <class T>
void ReserveListStorage(std::vector<T>& list, std::size_t capacity, std::size_t likelyFill)
{
    list.reserve(capacity);
    PreferLargePages(list.data(), std::min(likelyFill, list.capacity()) * sizeof(T));
}

}  // namespace jww::detail

// Appends one element to a counted list by the block rule: when the new
// count leaves remainder 1 modulo 1000, the storage becomes count + 999
// elements (new ones value-initialised). Returns the new element.
template <class T>
T& AppendCounted(std::int32_t& count, std::vector<T>& list)
{
    ++count;
    // Storage is the next multiple of 1000 at or above the count: counts 1,
    // 1001, 2001, ... enlarge it by one block. Testing the size rather than
    // the remainder also keeps a list whose storage was released (DataFree)
    // from being written past its end.
    const auto needed = static_cast<std::size_t>(count);
    if (list.size() < needed) {
        const std::size_t storage = (needed + 999) / 1000 * 1000;
        // The capacity behind the size grows fourfold, so appending stays
        // amortised constant time and a large list moves to new memory
        // (touching fresh pages) half as often as with doubling.
        if (list.capacity() < storage) {
            const std::size_t capacity = std::max(storage, 4 * list.capacity());
            jww::detail::ReserveListStorage(list, capacity, capacity);
        }
        list.resize(storage);
    }
    return list[needed - 1];
}

// Room for about `expected` elements in a counted list, made ahead of the
// appends so that the list is not moved to new memory while it fills, of
// which about `likely` are going to be used; its size (and so the block
// rule) is not changed. Never shrinks.
template <class T>
void ReserveCounted(std::vector<T>& list, std::size_t expected, std::size_t likely)
{
    const std::size_t storage = (expected + 999) / 1000 * 1000;
    if (list.capacity() < storage) jww::detail::ReserveListStorage(list, storage, likely);
}

// ReserveCounted where the room is only an optimisation: room that cannot be
// had (more than there is memory for, or than a list can hold) is not made,
// and the list is left as it was. True when the room is there.
template <class T>
bool TryReserveCounted(std::vector<T>& list, std::size_t expected, std::size_t likely)
{
    try {
        ReserveCounted(list, expected, likely);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return false;
}
