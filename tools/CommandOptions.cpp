/*
 * Holds the table of options from which both the parser and the usage text work. The parser finds
 * a row by command and option name and calls its apply function, which converts the value where
 * needed and stores it in the parsed line. A value that does not convert throws UsageError with
 * the option's name in the message. A check at compile time keeps the rows unambiguous, and the
 * usage lists are laid out from the same rows in table order.
 */
#include "tools/CommandOptions.h"

#include "util/TextFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace subhost {
namespace {

// Converts the whole text or throws. from_chars accepts no leading blank or '+' and stops at the
// first character that does not fit, so "12a" leaves res.ptr short of the end; an empty text sets
// ec. Reading into 64 bits lets a number beyond 32 bits fail the range test and not wrap. For the
// final cast, lo and hi must lie within 32 bits.
std::int32_t ToInt(const std::string& option, const std::string& text, std::int64_t lo, std::int64_t hi)
{
    std::int64_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || v < lo || v > hi)
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                         ", not '" + text + "'");
    return static_cast<std::int32_t>(v);
}

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// from_chars also reads "inf" and "nan", hence the isfinite test. "1e3" is accepted, and a number
// too large for a double sets ec. `what` describes the expected value in the message.
double ToReal(const std::string& option, const std::string& text, const std::string& what)
{
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        throw UsageError(option + " takes " + what + ", not '" + text + "'");
    return v;
}

// Comma-separated numbers, between `least` and `most` of them.
std::vector<double> ToReals(const std::string& option, const std::string& text, std::size_t least, std::size_t most,
                            const std::string& what)
{
    std::vector<double> v;
    std::size_t at = 0;
    // Each pass takes the piece up to the next comma. "3,4" gives "3", then "4" from position 2,
    // where no comma follows and the loop ends. Empty pieces are not skipped: "1,,2" and "1,2,"
    // throw in ToReal.
    for (;;) {
        const auto comma = text.find(',', at);
        v.push_back(ToReal(option, text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), what));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // The number of values is known only after the split. Callers index the result without a test
    // of their own up to `least`, relying on this check.
    if (v.size() < least || v.size() > most) throw UsageError(option + " takes " + what + ", not '" + text + "'");
    return v;
}

HostPoint ToPoint(const std::string& option, const std::string& text)
{
    // A value without a comma gets its message here, before ToReals would read it as a list of
    // one.
    if (text.find(',') == std::string::npos) throw UsageError(option + " takes a point X,Y, not '" + text + "'");
    const auto v = ToReals(option, text, 2, 2, "a point X,Y of two numbers");
    return {v[0], v[1]};
}

std::int32_t WholeOf(const std::string& option, double v, std::int64_t lo, std::int64_t hi, const std::string& what)
{
    if (v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
        throw UsageError(option + " takes " + what);
    return static_cast<std::int32_t>(v);
}

// --scale S (every layer group) or G=S.
GroupScale ToScale(const std::string& text)
{
    GroupScale s;
    std::string value = text;
    // "3=0.5" sets group 3 to scale 0.5. Without '=' the whole text is the scale and the group
    // keeps the default of GroupScale. "=2" throws, since an empty group is no number.
    if (const auto eq = text.find('='); eq != std::string::npos) {
        s.group = ToInt("--scale", text.substr(0, eq), 0, 15);
        value = text.substr(eq + 1);
    }
    s.scale = ToReal("--scale", value, "a scale S or G=S with a positive number S");
    if (s.scale <= 0.0) throw UsageError("--scale takes a positive scale, not '" + value + "'");
    return s;
}

// --text-size K=W,H[,D[,C]].
TextKindSize ToTextSize(const std::string& text)
{
    const std::string what = "K=W,H[,D[,C]]: a text kind 1 to 10 and its width, height, spacing and colour";
    const auto eq = text.find('=');
    if (eq == std::string::npos) throw UsageError("--text-size takes " + what + ", not '" + text + "'");
    TextKindSize t;
    t.kind = ToInt("--text-size", text.substr(0, eq), 1, 10);
    // "3=2.5,3" sets width 2.5 and height 3 for kind 3 and leaves spacing and colour as
    // TextKindSize initialises them.
    const auto v = ToReals("--text-size", text.substr(eq + 1), 2, 4, what);
    t.width = v[0];
    t.height = v[1];
    if (v.size() > 2) t.spacing = v[2];
    if (v.size() > 3) t.colour = WholeOf("--text-size", v[3], kIntMin, kIntMax, what);
    return t;
}

// --free-text W,H,D,C.
FreeTextSize ToFreeText(const std::string& text)
{
    const std::string what = "W,H,D,C: the free text's width, height, spacing and colour";
    // Unlike in --text-size, no value may be left out, so all four can be indexed without a test.
    const auto v = ToReals("--free-text", text, 4, 4, what);
    return {v[0], v[1], v[2], WholeOf("--free-text", v[3], kIntMin, kIntMax, what)};
}

// A name from the command line (UTF-8) as a text; one line only.
std::u16string ToName(const std::string& option, const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos) throw UsageError(option + " takes a name of one line");
    return ramus::DecodeUtf8(text, ramus::Utf8Errors::Escape);
}

// "800x600" sets both sides. For "800" find returns npos, substr takes the whole text and the
// height becomes 0, which stands for a height that follows the drawing. A typed 0 is refused, so
// it cannot be mistaken for that, and so is "800x". The margin in `size` is left alone, so --size
// and --margin may come in either order.
void ToSize(const std::string& text, PictureSize& size)
{
    const auto x = text.find('x');
    size.width = ToInt("--size", text.substr(0, x), 1, kMaxPictureSide);
    size.height = x == std::string::npos ? 0 : ToInt("--size", text.substr(x + 1), 1, kMaxPictureSide);
}

bool ToUtf8(const std::string& encoding)
{
    // Case counts: "UTF-8" is refused.
    if (encoding == "utf8" || encoding == "utf-8") return true;
    if (encoding == "cp932") return false;
    throw UsageError("--encoding takes utf8 or cp932, not '" + encoding + "'");
}

using Line = ParsedLine;
using Text = const std::string&;

// The host's state for the tool, changed record by record.
constexpr CommandSet kRequest = InSet(Command::Prepare) | InSet(Command::Run);
// A picture to draw.
constexpr CommandSet kPicture = InSet(Command::Render) | InSet(Command::Run);

// --scale and --text-size append, so each use is kept in the order given; the other options
// overwrite, and the last use wins. The lambdas must capture nothing, because apply is a plain
// function pointer. --entities has two rows, a file for prepare and run and a switch for show,
// told apart by their command sets.
constexpr CommandOption kOptions[] = {
    {"--from", "", "HOSTFILE", kRequest, UsageGroup::Host, "start from this host file instead of the defaults",
     [](Line& l, Text, Text v) { l.inv.request.from = v; }},
    {"--entities", "", "FILE", kRequest, UsageGroup::Host,
     "append FILE's records (the host file's own syntax, e.g.\n"
     "\"lc3\", \"0 0 100 0\", \"ci 50 50 10\") after the settings;\n"
     "without a byte-order mark FILE is read as UTF-8 when it\n"
     "is valid UTF-8, else in CP932",
     [](Line& l, Text, Text v) { l.inv.request.entities = v; }},
    {"--p1", "", "X,Y", kRequest, UsageGroup::Host, "first indicated point (default 0,0)",
     [](Line& l, Text o, Text v) { l.inv.request.p1 = ToPoint(o, v); }},
    {"--p2", "", "X,Y", kRequest, UsageGroup::Host, "second indicated point (default 0,100)",
     [](Line& l, Text o, Text v) { l.inv.request.p2 = ToPoint(o, v); }},
    {"--lgrp", "", "N", kRequest, UsageGroup::Host, "current layer group, 0 to 15 (default 0)",
     [](Line& l, Text o, Text v) { l.inv.request.lgrp = ToInt(o, v, 0, 15); }},
    {"--lay", "", "N", kRequest, UsageGroup::Host, "current layer, 0 to 15 (default 0)",
     [](Line& l, Text o, Text v) { l.inv.request.lay = ToInt(o, v, 0, 15); }},
    {"--col", "", "N", kRequest, UsageGroup::Host, "current colour number (default 2)",
     [](Line& l, Text o, Text v) { l.inv.request.col = ToInt(o, v, kIntMin, kIntMax); }},
    {"--ltp", "", "N", kRequest, UsageGroup::Host, "current line type (default 1)",
     [](Line& l, Text o, Text v) { l.inv.request.ltp = ToInt(o, v, kIntMin, kIntMax); }},
    {"--wid", "", "N", kRequest, UsageGroup::Host, "current line width (default 0)",
     [](Line& l, Text o, Text v) { l.inv.request.wid = ToInt(o, v, kIntMin, kIntMax); }},
    {"--lgname", "", "TEXT", kRequest, UsageGroup::Host, "name of the current layer group",
     [](Line& l, Text o, Text v) { l.inv.request.lgrpName = ToName(o, v); }},
    {"--layname", "", "TEXT", kRequest, UsageGroup::Host, "name of the current layer",
     [](Line& l, Text o, Text v) { l.inv.request.layName = ToName(o, v); }},
    {"--scale", "", "S | G=S", kRequest, UsageGroup::Host, "scale of every layer group, or of group G (default 1)",
     [](Line& l, Text, Text v) { l.inv.request.scales.push_back(ToScale(v)); }},
    {"--text-kind", "", "N", kRequest, UsageGroup::Host, "current text kind, 0 (the free size) to 10",
     [](Line& l, Text o, Text v) { l.inv.request.textKind = ToInt(o, v, 0, 10); }},
    {"--free-text", "", "W,H,D,C", kRequest, UsageGroup::Host, "the free size: width, height, spacing, colour",
     [](Line& l, Text, Text v) { l.inv.request.freeText = ToFreeText(v); }},
    {"--text-size", "", "K=W,H[,D[,C]]", kRequest, UsageGroup::Host, "size of text kind K (1 to 10), in paper units",
     [](Line& l, Text, Text v) { l.inv.request.textSizes.push_back(ToTextSize(v)); }},
    {"--encoding", "", "utf8|cp932", kRequest, UsageGroup::Host, "UTF-8 with byte-order mark (default) or CP932",
     [](Line& l, Text, Text v) { l.inv.request.utf8 = ToUtf8(v); }},

    {"--size", "", "W[xH]", kPicture, UsageGroup::Picture,
     "picture size in pixels (default width 1024; without H\n"
     "the height follows the drawing's proportions)",
     [](Line& l, Text, Text v) { ToSize(v, l.inv.size); }},
    {"--margin", "", "PX", kPicture, UsageGroup::Picture, "free border around the drawing (default 24)",
     [](Line& l, Text o, Text v) { l.inv.size.margin = ToInt(o, v, 0, 1000); }},

    // Told in the lines of the commands that take them.
    {"--output", "-o", "OUT", kPicture, UsageGroup::None, "", [](Line& l, Text, Text v) { l.inv.output = v; }},
    {"--tool", "", "TOOL", InSet(Command::Prepare), UsageGroup::None, "",
     [](Line& l, Text, Text v) { l.toolOption = v; }},
    {"--host", "", "HOSTFILE", InSet(Command::Render) | InSet(Command::Check), UsageGroup::None, "",
     [](Line& l, Text, Text v) { l.inv.host = v; }},
    {"--before", "", "", InSet(Command::Render), UsageGroup::None, "",
     [](Line& l, Text, Text) { l.inv.before = true; }},
    // show's --entities is a switch: every entity as a JSON line.
    {"--entities", "", "", InSet(Command::Show), UsageGroup::None, "",
     [](Line& l, Text, Text) { l.inv.entities = true; }},
};

// Without the test for an empty shortName, an empty `option` would match every row that has no
// short form.
constexpr bool Named(const CommandOption& row, std::string_view option)
{
    return option == row.name || (!row.shortName.empty() && option == row.shortName);
}

// One row per name and command, each taken by some command and, in a list,
// described there; the help command takes no option.
constexpr bool RowsAreConsistent()
{
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        const CommandOption& row = kOptions[i];
        // Help is ruled out because Parse returns for it before any option is looked up.
        if (row.commands == 0 || (row.commands & InSet(Command::Help)) != 0 || !row.apply) return false;
        if (row.name.substr(0, 2) != "--") return false;
        // A row in a list must have a description, and a row outside the lists must have none, as
        // GroupUsage would not print it.
        if ((row.group == UsageGroup::None) != row.help.empty()) return false;
        // Compares each pair once, both names of one row against both of the other. A shared name
        // is allowed when the command sets do not overlap: the two --entities rows pass, since
        // prepare and run share no bit with show.
        for (std::size_t j = i + 1; j < std::size(kOptions); ++j) {
            const CommandOption& other = kOptions[j];
            const bool sameName = Named(other, row.name) || (!row.shortName.empty() && Named(other, row.shortName));
            if (sameName && (row.commands & other.commands) != 0) return false;
        }
    }
    return true;
}
// FindOption returns the first match, so a second row for the same name and command would never be
// reached; the build stops instead.
static_assert(RowsAreConsistent(), "an option is named twice for a command, taken by none, or not described");

// The description starts in this column; a longer name and value push it
// two spaces past them.
constexpr std::size_t kHelpColumn = 20;

}  // namespace

// The span refers to a table that lives as long as the program, so callers may keep it.
std::span<const CommandOption> CommandOptions()
{
    return kOptions;
}

// The command is tested along with the name, so "--entities" for show passes over the row of
// prepare and run. Names must match in full: "--ent" finds nothing. The result points into the
// table and is not the caller's to free.
const CommandOption* FindOption(Command command, std::string_view option)
{
    for (const CommandOption& row : kOptions)
        if ((row.commands & InSet(command)) != 0 && Named(row, option)) return &row;
    return nullptr;
}

// Goes by the rows, so giving a command its first option of a group also adds that list to its
// usage.
bool TakesGroup(Command command, UsageGroup group)
{
    for (const CommandOption& row : kOptions)
        if (row.group == group && (row.commands & InSet(command)) != 0) return true;
    return false;
}

std::string GroupUsage(UsageGroup group)
{
    std::string text;
    for (const CommandOption& row : kOptions) {
        if (row.group != group) continue;
        // Built by appending: the optimised build's overlap warning misreads
        // a literal + a temporary here.
        std::string entry = "  ";
        entry += row.name;
        if (row.TakesValue()) {
            entry += ' ';
            entry += row.value;
        }
        // "  --p1 X,Y" is 10 characters long, so 10 blanks bring the description to column 20. "
        // --text-size K=W,H[,D[,C]]" is 27 long and gets two blanks; without the test the unsigned
        // subtraction 20 - 27 would wrap to a huge count.
        entry.append(entry.size() + 2 <= kHelpColumn ? kHelpColumn - entry.size() : 2, ' ');
        for (const char ch : row.help) {
            entry += ch;
            // Further lines of a description start at column 20 too, even where a long name pushed
            // the first line past it.
            if (ch == '\n') entry.append(kHelpColumn, ' ');
        }
        text += entry + "\n";
    }
    return text;
}

}  // namespace subhost
