// The options of subhost's commands, one row each: the option's name, the
// value it takes, the commands that take it, what it sets in the invocation
// and its line in the usage. The parser knows no option but these rows.
#pragma once

#include "tools/CommandLine.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace subhost {

// A set of commands, one bit each.
using CommandSet = unsigned;

constexpr CommandSet InSet(Command command)
{
    return 1u << static_cast<unsigned>(command);
}

// A command line as far as it is read: the invocation, and what only the
// end of the line decides.
struct ParsedLine {
    Invocation inv;
    std::optional<std::filesystem::path> toolOption;  // prepare --tool, against a folder named too
};

// Where the usage tells an option: in a list of its own, or (None) in the
// lines of the commands that take it.
enum class UsageGroup { None, Host, Picture };

struct CommandOption {
    std::string_view name;       // "--p1"
    std::string_view shortName;  // "-o" for "--output"; empty for most
    std::string_view value;      // the value as the usage calls it ("X,Y"); empty: the option takes none
    CommandSet commands;         // the commands that take it
    UsageGroup group;
    std::string_view help;  // its description in the group's list; '\n' between lines
    // Sets what the option says; throws UsageError for a value it cannot take.
    // `option` is the name as written, for the messages.
    void (*apply)(ParsedLine& line, const std::string& option, const std::string& value);

    bool TakesValue() const { return !value.empty(); }
};

// Every row, in the order of the usage's lists.
std::span<const CommandOption> CommandOptions();

// The row of `command` named `option` (either name), or null when the
// command takes no such option.
const CommandOption* FindOption(Command command, std::string_view option);

// Whether `command` takes an option of `group`, so its usage shows the list.
bool TakesGroup(Command command, UsageGroup group);

// The list of `group`'s options as the usage shows it: one entry per
// option, its name and value, the description from column 20.
std::string GroupUsage(UsageGroup group);

}  // namespace subhost
