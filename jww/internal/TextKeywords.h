// The keywords of the host's text records, "ch" to "c2": a text's prefix
// number 0..9 is its keyword's position here. The reader's table gives each
// text record its number (the same order, checked by a test), the text
// commands write the keyword of the number.
#pragma once

#include "jww/HostRecords.h"

#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view kTextKeywords[10] = {
    JwwKeyword::TextNo0, JwwKeyword::TextNo1, JwwKeyword::TextNo2, JwwKeyword::TextNo3, JwwKeyword::TextNo4,
    JwwKeyword::TextNo5, JwwKeyword::TextNo6, JwwKeyword::TextNo7, JwwKeyword::TextNo8, JwwKeyword::TextNo9,
};

// The prefix number of a dimension's text ("cs").
inline constexpr std::int32_t kDimensionTextNo = 2;
