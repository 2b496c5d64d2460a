// The host's grammar of a tool's answer, from the library's table of host
// records and commands (jww/HostRecords.def): the lines that the command
// writers write (its JWW_HOST_LINE rows), and how many items the host takes
// in each (its records). The check of an answer walks the lines; the drawing
// of an answer takes an entity's line by the host's item counts.
#pragma once

#include "jww/EntityKinds.h"
#include "jww/HostRecords.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace subhost {

// What the first item of a line holds after its keyword (and suffix).
enum class Attached {
    None,     // nothing: the item is the keyword alone ("ci", "lc10")
    Hex,      // hexadecimal digits ("lg1A")
    Decimal,  // a decimal whole number ("lc-1")
    Rest,     // the rest of the line, free text ("h#...", "cn\"$...")
};

// The entity kinds of the table's lines; None for a line that only sets or
// marks something.
namespace line_kinds {
using namespace JwwKind;
inline constexpr std::int32_t None = 0;
}  // namespace line_kinds

struct AnswerLine {
    std::u16string_view keyword;  // empty: a segment, whose values begin the line
    std::u16string_view suffix;   // a fixed value after the keyword ("10" in lc10)
    Attached attached;
    std::size_t values;     // the numbers after the first item
    bool text;              // a quoted text follows them; with Rest, the rest is a text the host keeps
    std::int32_t kind;      // the JwwKind that the line draws on its own, 0 for none
    std::string_view what;  // for the findings

    // The items of such a line, the first included.
    constexpr std::size_t Items() const
    {
        return (keyword.empty() ? 0 : 1) + values + (text && attached != Attached::Rest ? 1 : 0);
    }
    // The length of keyword and suffix at the start of the first item.
    constexpr std::size_t Prefix() const { return keyword.size() + suffix.size(); }
    // The first item begins with keyword and suffix.
    constexpr bool Begins(std::u16string_view first) const
    {
        return first.starts_with(keyword) && first.substr(keyword.size()).starts_with(suffix);
    }
};

inline constexpr AnswerLine kAnswerLines[] = {
#define JWW_HOST_LINE(keyword, suffix, attached, values, text, kind, what) \
    {JwwKeyword::keyword, u"" suffix, Attached::attached, values, text, line_kinds::kind, what},
#include "jww/HostRecords.def"
};

// The records of the host's reader, in the order in which it tests them.
struct HostRecord {
    std::u16string_view keyword;
    std::size_t minTokens;
    std::size_t maxTokens;    // 0: no limit
    std::string_view reader;  // the reader's name as the table spells it
    std::int32_t param;
    std::string_view stores;  // entity kind Ids, blank-separated
};

inline constexpr HostRecord kHostRecords[] = {
#define JWW_HOST_RECORD(keyword, match, minTokens, maxTokens, reader, param, stores, sample, meaning) \
    {JwwKeyword::keyword, minTokens, maxTokens, #reader, param, stores},
#include "jww/HostRecords.def"
};

// The reader of the text records; their Param is the prefix number.
inline constexpr std::string_view kTextReader = "ReadEntity<JwwKind::Text>";

constexpr bool StoresKind(const HostRecord& r, std::string_view id)
{
    for (std::size_t at = 0; at < r.stores.size();) {
        std::size_t end = r.stores.find(' ', at);
        if (end == std::string_view::npos) end = r.stores.size();
        if (r.stores.substr(at, end - at) == id) return true;
        at = end + 1;
    }
    return false;
}

// The host's record that reads a line of row `l`: same keyword, and it takes
// the line's items at the fewest; kNoRecord for a line no record reads back.
inline constexpr std::size_t kNoRecord = std::size(kHostRecords);
constexpr std::size_t RecordOf(const AnswerLine& l)
{
    for (std::size_t k = 0; k < std::size(kHostRecords); ++k)
        if (kHostRecords[k].keyword == l.keyword && kHostRecords[k].minTokens == l.Items()) return k;
    return kNoRecord;
}

// The most items that the host takes in a line of row `l`: more than the
// writers write where its record sets no limit.
constexpr std::size_t MostItems(const AnswerLine& l)
{
    const std::size_t r = RecordOf(l);
    if (r == kNoRecord) return l.Items();
    const std::size_t most = kHostRecords[r].maxTokens;
    return most == 0 ? std::numeric_limits<std::size_t>::max() : most;
}

// Every line that draws an entity is read back by a record of the host.
constexpr bool EveryEntityLineIsARecord()
{
    for (const AnswerLine& l : kAnswerLines)
        if (l.kind != line_kinds::None && RecordOf(l) == kNoRecord) return false;
    return true;
}
static_assert(EveryEntityLineIsARecord(),
              "a JWW_HOST_LINE row that draws an entity needs a JWW_HOST_RECORD of its keyword whose fewest tokens "
              "are the line's items");

// Rows that take the same first item agree whether a text follows.
constexpr bool LinesOfAKeywordAgreeOnTheText()
{
    for (const AnswerLine& a : kAnswerLines)
        for (const AnswerLine& b : kAnswerLines)
            if (a.keyword == b.keyword && a.suffix == b.suffix && a.attached == b.attached && a.text != b.text)
                return false;
    return true;
}
static_assert(LinesOfAKeywordAgreeOnTheText(), "JWW_HOST_LINE rows of one first item differ in their Text column");

// The prefix number of a text keyword (its record's Param), -1 for any
// other item.
constexpr std::int32_t TextNumber(std::u16string_view keyword)
{
    for (const HostRecord& r : kHostRecords)
        if (r.reader == kTextReader && r.keyword == keyword) return r.param;
    return -1;
}

// The keyword of a dimension's text: the text record that can store one.
constexpr std::u16string_view DimensionTextKeyword()
{
    for (const HostRecord& r : kHostRecords)
        if (r.reader == kTextReader && StoresKind(r, "Dim")) return r.keyword;
    return {};
}
static_assert(!DimensionTextKeyword().empty(), "no text record of jww/HostRecords.def stores a dimension");

// The segment: the line without a keyword.
constexpr const AnswerLine& SegmentLine()
{
    for (const AnswerLine& l : kAnswerLines)
        if (l.keyword.empty()) return l;
    return kAnswerLines[0];
}
static_assert(SegmentLine().keyword.empty(), "jww/HostRecords.def has no JWW_HOST_LINE row of a segment");

}  // namespace subhost
