// The table of subhost's options against the usage: every option a
// command's usage names, the command takes, and every option it takes, its
// usage names.
#include "tools/CommandOptions.h"
#include "tools/CommandLine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr Command kCommands[] = {Command::Prepare, Command::Show, Command::Render, Command::Run, Command::Check};

// The words of a text that are options: a '-' that starts a word (after a
// blank, '[', '(' or '|') and the letters, digits and '-' that follow it.
std::set<std::string> OptionWords(const std::string& text)
{
    std::set<std::string> words;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool startsWord = at == 0 || std::string_view(" \n[(|").find(text[at - 1]) != std::string_view::npos;
        if (text[at] != '-' || !startsWord) continue;
        std::size_t end = at + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        if (end - at >= 2 && text.substr(at, end - at) != "--") words.insert(text.substr(at, end - at));
        at = end;
    }
    return words;
}

TEST(CommandOptions, UsageOfEachCommandNamesWhatItTakes)
{
    for (const Command command : kCommands) {
        const std::string usage = UsageText(command);
        const std::set<std::string> named = OptionWords(usage);
        SCOPED_TRACE(usage);
        for (const std::string& word : named)
            EXPECT_NE(subhost::FindOption(command, word), nullptr) << "the usage names " << word;
        for (const subhost::CommandOption& row : subhost::CommandOptions()) {
            if ((row.commands & subhost::InSet(command)) == 0) continue;
            EXPECT_TRUE(named.count(std::string(row.name)) || named.count(std::string(row.shortName)))
                << "the usage does not name " << row.name;
        }
    }
}

TEST(CommandOptions, FullUsageListsEveryOptionOfAList)
{
    const std::set<std::string> named = OptionWords(UsageText());
    for (const subhost::CommandOption& row : subhost::CommandOptions())
        EXPECT_TRUE(named.count(std::string(row.name)) || named.count(std::string(row.shortName))) << row.name;
}

TEST(CommandOptions, EachNameFindsItsOwnRowPerCommand)
{
    // --entities is a file of records for the host's state, a switch for show.
    ASSERT_NE(subhost::FindOption(Command::Prepare, "--entities"), nullptr);
    ASSERT_NE(subhost::FindOption(Command::Show, "--entities"), nullptr);
    EXPECT_TRUE(subhost::FindOption(Command::Prepare, "--entities")->TakesValue());
    EXPECT_FALSE(subhost::FindOption(Command::Show, "--entities")->TakesValue());
    EXPECT_EQ(subhost::FindOption(Command::Run, "-o"), subhost::FindOption(Command::Run, "--output"));
    EXPECT_EQ(subhost::FindOption(Command::Check, "--output"), nullptr);
    EXPECT_EQ(subhost::FindOption(Command::Help, "--host"), nullptr);
}

}  // namespace
