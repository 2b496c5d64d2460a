// The keywords of the host's text records, "ch" to "c2": a text's prefix
// number 0..9 is its keyword's position here. The reader finds the number
// from the keyword, the text commands write the keyword of the number.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view kTextKeywords[10] = {
    u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2",
};

// The prefix number of a dimension's text ("cs").
inline constexpr std::int32_t kDimensionTextNo = 2;
