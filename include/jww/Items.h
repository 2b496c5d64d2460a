// The counted lists of the exchange object as ranges. Each list of TJGdata
// (EntLine, EntCirc, ..., EntNo, t_Mem) is larger than its count: only the
// first count elements hold entities, the rest are spare room. Items gives
// exactly the counted ones, so that a range-for never meets a spare slot:
//
//     for (TJwwEntLine& line : jww::Items(jg.EntLine, jg.EntLineN)) ...
//
// The span stays valid until the list grows (an adder may move it): copy
// what you need before adding to the same list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace jww {

// The first `count` elements of `list` (none for a negative count, at most
// the list's size).
template <class T>
std::span<T> Items(std::vector<T>& list, std::int32_t count)
{
    const auto n = static_cast<std::size_t>((std::max)(count, std::int32_t{0}));
    return std::span<T>(list.data(), (std::min)(n, list.size()));
}

template <class T>
std::span<const T> Items(const std::vector<T>& list, std::int32_t count)
{
    const auto n = static_cast<std::size_t>((std::max)(count, std::int32_t{0}));
    return std::span<const T>(list.data(), (std::min)(n, list.size()));
}

}  // namespace jww
