// The host's grammar of a tool's answer, as one table: each command's
// keyword, how its value is attached and how many values follow. The check
// of an answer walks it; the drawing of an answer shares its text keywords.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace subhost {

// The text prefixes, in the order of their numbers 0..9; "cs" is also the
// text of a dimension.
inline constexpr std::array<std::u16string_view, 10> kTextKeywords = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                                      u"cp", u"ct", u"ck", u"cz", u"c2"};
inline constexpr std::int32_t kDimensionTextNo = 2;

// The prefix number of a text keyword, -1 for any other item.
inline std::int32_t TextNumber(std::u16string_view keyword)
{
    for (std::size_t no = 0; no < kTextKeywords.size(); ++no)
        if (keyword == kTextKeywords[no]) return static_cast<std::int32_t>(no);
    return -1;
}

// How the first item of a command line carries a value of its own.
enum class Attached {
    None,     // the item is the keyword alone
    Hex,      // keyword and hexadecimal digits ("lg1A")
    Decimal,  // keyword and a decimal whole number ("lc-1")
};

struct AnswerCommand {
    std::u16string_view keyword;
    Attached attached;
    std::array<std::int8_t, 3> valueCounts;  // the numbers of values allowed after the first item; -1 unused
    bool text;                               // a quoted text follows the values
    std::string_view what;                   // for the findings
};

// Exact keywords first: "lc10" and "cn0" before the "lc" and "cn" they begin
// with. Comments ("h#...") and font lines ("cn\"$...") take free text and
// are told apart before a line is split.
inline constexpr AnswerCommand kAnswerCommands[] = {
    {u"hq", Attached::None, {0, -1, -1}, false, "the end marker"},
    {u"hn", Attached::None, {4, -1, -1}, false, "the drawing area"},
    {u"bz", Attached::None, {0, -1, -1}, false, "the real-size flag"},
    {u"pl", Attached::None, {0, -1, -1}, false, "the start of a curve"},
    {u"#", Attached::None, {0, -1, -1}, false, "the end of a curve"},
    {u"msg", Attached::None, {0, -1, -1}, false, "the start of a dimension"},
    {u"z1", Attached::None, {0, -1, -1}, false, "an attribute flag"},
    {u"z2", Attached::None, {0, -1, -1}, false, "an attribute flag"},
    {u"z3", Attached::None, {0, -1, -1}, false, "an attribute flag"},
    {u"z4", Attached::None, {0, -1, -1}, false, "an attribute flag"},
    {u"z5", Attached::None, {0, -1, -1}, false, "an attribute flag"},
    {u"lc10", Attached::None, {0, 1, -1}, false, "colour 10, or a solid colour"},
    {u"cn0", Attached::None, {4, -1, -1}, false, "the free text size"},
    {u"pt", Attached::None, {2, 5, -1}, false, "a point or a mark"},
    {u"ci", Attached::None, {3, 7, -1}, false, "a circle or an arc"},
    {u"sl", Attached::None, {4, 6, 8}, false, "a straight solid"},
    {u"sc", Attached::None, {8, -1, -1}, false, "a curved solid"},
    {u"se", Attached::None, {8, -1, -1}, false, "a curved solid"},
    {u"so", Attached::None, {8, -1, -1}, false, "a ring solid"},
    {u"sg", Attached::None, {8, -1, -1}, false, "a ring solid"},
    {u"ch", Attached::None, {4, -1, -1}, true, "a text"},
    {u"cv", Attached::None, {4, -1, -1}, true, "a text"},
    {u"cs", Attached::None, {4, -1, -1}, true, "a text"},
    {u"cr", Attached::None, {4, -1, -1}, true, "a text"},
    {u"co", Attached::None, {4, -1, -1}, true, "a text"},
    {u"cp", Attached::None, {4, -1, -1}, true, "a text"},
    {u"ct", Attached::None, {4, -1, -1}, true, "a text"},
    {u"ck", Attached::None, {4, -1, -1}, true, "a text"},
    {u"cz", Attached::None, {4, -1, -1}, true, "a text"},
    {u"c2", Attached::None, {4, -1, -1}, true, "a text"},
    {u"lg", Attached::Hex, {0, -1, -1}, false, "the layer group"},
    {u"ly", Attached::Hex, {0, -1, -1}, false, "the layer"},
    {u"lc", Attached::Decimal, {0, -1, -1}, false, "the colour"},
    {u"lt", Attached::Decimal, {0, -1, -1}, false, "the line type"},
    {u"lw", Attached::Decimal, {0, -1, -1}, false, "the line width"},
    {u"cn", Attached::Decimal, {0, -1, -1}, false, "the text kind"},
    {u"cc", Attached::Decimal, {0, -1, -1}, false, "the text placement"},
    {u"pn", Attached::Decimal, {0, -1, -1}, false, "the point colour"},
};

// A line of four numbers and no keyword is a segment.
inline constexpr std::size_t kSegmentValues = 4;

}  // namespace subhost
