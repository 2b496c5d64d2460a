/*
 * Turns the argument words into an Invocation and builds the texts for usage and usage errors. The
 * command word is read first, because every option is looked up for that command in the option
 * table. Options take effect on the parsed line as they are met, while the other words are
 * collected and judged at the end, so names and options may come in mixed order. Faults travel as
 * UsageError, stamped on the way out with the command known so far, which decides the hint that is
 * printed.
 */
#include "tools/CommandLine.h"

#include "tools/CommandOptions.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Read in both directions, by name and by command. Help has no row: Parse recognises its spellings
// itself, and NameOf falls back to "help".
constexpr std::pair<const char*, Command> kCommandNames[] = {{"prepare", Command::Prepare},
                                                             {"show", Command::Show},
                                                             {"render", Command::Render},
                                                             {"run", Command::Run},
                                                             {"check", Command::Check}};

Command CommandNamed(const std::string& name)
{
    for (const auto& [n, c] : kCommandNames)
        if (name == n) return c;
    throw UsageError("unknown command '" + name + "'");
}

std::string NameOf(Command command)
{
    for (const auto& [n, c] : kCommandNames)
        if (command == c) return n;
    return "help";
}

// Good for one command line: line_ gathers settings and is not cleared, so another line needs a
// new Parser.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Invocation Parse()
    {
        if (args_.empty()) throw UsageError("no command given");
        // The first word must be the command, so args comes without the program's name.
        const std::string& cmd = args_[0];
        if (cmd == "help" || cmd == "-h" || cmd == "--help") {
            line_.inv.command = Command::Help;
            // "help show" leaves command at Help and sets helpFor to Show. An unknown name throws
            // while the command is still Help, so the hint points to the general help.
            if (args_.size() > 1) line_.inv.helpFor = CommandNamed(args_[1]);
            return line_.inv;
        }
        // Set before any option is read: the lookup needs it, and an error from here on carries
        // this command.
        line_.inv.command = CommandNamed(cmd);

        std::vector<std::string> positional;
        bool optionsEnded = false;
        // The value lambda below moves pos_ past a word it takes, so the loop does not read that
        // word again as a name or an option.
        for (pos_ = 1; pos_ < args_.size(); ++pos_) {
            std::string arg = args_[pos_];
            // After "--" every word is a name, also one that starts with '-'.
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
                continue;
            }
            // An empty word and a lone "-" count as names. A word such as "-5" is looked up as an
            // option here, yet is accepted as the value of the option before it.
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                positional.push_back(arg);
                continue;
            }
            std::optional<std::string> inlineValue;
            // Split at the first '=' only, so "--scale=3=0.5" gives "--scale" and "3=0.5". A short
            // form is not split: "-o=a.png" is looked up whole and refused. The value must be
            // copied before resize cuts it off.
            if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
            // To be called only for an option that takes a value, since it may use up the next
            // word. That word is taken whatever it looks like, even "--". An inline value may be
            // empty, as in "--from=".
            const auto value = [&]() -> std::string {
                if (inlineValue) return *inlineValue;
                if (pos_ + 1 >= args_.size()) throw UsageError(arg + " needs a value");
                return args_[++pos_];
            };
            if (arg == "-h" || arg == "--help") {
                // The command must be copied before Help overwrites it. Returning here skips
                // Finish, so "render --help" needs no FILE, and the words after it are not read.
                line_.inv.helpFor = line_.inv.command;
                line_.inv.command = Command::Help;
                return line_.inv;
            }
            const subhost::CommandOption* option = subhost::FindOption(line_.inv.command, arg);
            if (!option) throw UsageError("'" + args_[0] + "' takes no option " + arg);
            // A switch refuses an inline value rather than dropping it: "--before=no" is an error
            // and does not turn the switch on.
            if (option->TakesValue())
                option->apply(line_, arg, value());
            else if (inlineValue)
                throw UsageError(arg + " takes no value");
            else
                option->apply(line_, arg, {});
        }
        Finish(positional);
        return line_.inv;
    }

    // The command named, once it is known; Help before.
    Command CommandSoFar() const { return line_.inv.command; }

private:
    // Checks what no single word can decide: how many names the command takes, and which options
    // need or exclude each other.
    void Finish(const std::vector<std::string>& positional)
    {
        const std::string& cmd = args_[0];
        // Returns the one name the command requires; `what` is how the messages call it. None and
        // more than one both throw, so positional[0] exists at the return.
        const auto one = [&](const char* what) -> std::filesystem::path {
            if (positional.empty()) throw UsageError("'" + cmd + "' needs " + what);
            if (positional.size() > 1)
                throw UsageError("'" + cmd + "' takes one " + what + ", not '" + positional[1] + "' too");
            return positional[0];
        };
        switch (line_.inv.command) {
            case Command::Prepare:
                if (positional.size() > 1)
                    throw UsageError("'prepare' takes one folder, not '" + positional[1] + "' too");
                if (!positional.empty() && line_.toolOption)
                    throw UsageError("'prepare' takes a folder or --tool, not both");
                // The folder comes from the name, else from --tool, else it is the current one.
                // "--tool bin/a.exe" gives "bin"; "--tool a.exe" has an empty parent path and ends
                // as ".".
                if (!positional.empty())
                    line_.inv.dir = positional[0];
                else if (line_.toolOption)
                    line_.inv.dir = line_.toolOption->parent_path();
                if (line_.inv.dir.empty()) line_.inv.dir = ".";
                break;
            case Command::Show:
                line_.inv.file = one("FILE");
                break;
            case Command::Render:
                line_.inv.file = one("FILE");
                if (line_.inv.output.empty()) throw UsageError("'render' needs -o OUT.png or -o OUT.svg");
                if (line_.inv.before && line_.inv.host.empty())
                    throw UsageError("'render --before' needs --host HOSTFILE");
                // Called for its exception alone: a wrong ending is refused while parsing, before
                // the caller acts on the line.
                IsSvgName(line_.inv.output);
                break;
            case Command::Run:
                line_.inv.tool = one("TOOL");
                // The picture's name is optional for run, and an empty path would fail the check
                // of its ending.
                if (!line_.inv.output.empty()) IsSvgName(line_.inv.output);
                break;
            case Command::Check:
                line_.inv.file = one("ANSWER");
                break;
            case Command::Help:
                break;
        }
    }

    // A reference, not a copy: the vector must outlive the parser.
    const std::vector<std::string>& args_;
    std::size_t pos_ = 0;
    subhost::ParsedLine line_;
};

}  // namespace

Invocation ParseCommandLine(const std::vector<std::string>& args)
{
    // Declared outside the try block so that the handler can still ask it for the command.
    Parser parser(args);
    try {
        return parser.Parse();
    } catch (UsageError& e) {
        // The error is caught by reference, so `throw;` passes on the same object with the command
        // filled in.
        e.command = parser.CommandSoFar();
        throw;
    }
}

bool IsSvgName(const std::filesystem::path& output)
{
    // The extension starts at the last dot, so "a.svg.png" counts as .png. A file named just
    // ".png" has no extension and is refused.
    std::string ext = output.extension().string();
    // Taking the character as unsigned char matters: tolower is undefined for a negative char
    // value.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") return true;
    if (ext == ".png") return false;
    throw UsageError("the picture's name must end in .png or .svg: '" + output.string() + "'");
}

namespace {

constexpr const char* kIntroduction = R"(A stand-in for the host CAD program: it prepares the temp file JWC_TEMP.TXT
that the host hands to a tool, shows what such a file holds, runs a tool the
way the host does, checks the answer the tool wrote and draws it.
)";

// The usage joins these command blocks without separators, so each one ends with its own line
// break.
constexpr const char* kPrepare = R"(  subhost prepare [DIR | --tool TOOL] [HOST OPTIONS]
      Write DIR/JWC_TEMP.TXT (default: the folder of TOOL, else the current
      folder) as the host does before it starts a tool.
)";
constexpr const char* kShow = R"(  subhost show FILE [--entities]
      Print what the host file FILE holds, as JSON; with --entities, every
      entity as one JSON object per line (kind, attributes, geometry).
)";
constexpr const char* kRender =
    R"(  subhost render FILE [--host HOSTFILE [--before]] -o OUT.png|OUT.svg [PICTURE OPTIONS]
      Draw the commands of the answer FILE, fitted to the picture. With
      --host, the entities of the host file HOSTFILE are drawn in grey under
      the answer on one extent, its two indicated points are marked, a scale
      bar is drawn, and its text sizes and layer-group scales size the texts.
      With --before, the host's entities alone in their own colours, on the
      same extent: the "before" picture that lines up with the "after".
)";
constexpr const char* kRun = R"(  subhost run TOOL [-o OUT.png|OUT.svg] [HOST OPTIONS] [PICTURE OPTIONS]
      Prepare the temp file in TOOL's folder, start TOOL (a Windows .exe
      through wine) and wait for it; then check what it wrote back and draw
      it over the host file (default picture: JWC_TEMP.png beside the temp
      file), or report that the user cancelled.
)";
// In a raw string \x1B is printed as these four characters, not as an escape byte.
constexpr const char* kCheck = R"(  subhost check ANSWER [--host HOSTFILE]
      Read the answer ANSWER as the host would and print, with line numbers,
      every line the host cannot carry out: an unknown keyword, a wrong
      number of values (a blank or tab after the last one opens one more), a
      value that is not a number or not finite, bytes not valid in the
      answer's encoding, control characters and NULs; an empty file. With
      --host, also an encoding other than the one the host asked for, and
      texts that lost characters to the ANSI code page when the host asked
      for UTF-8. Bytes of the answer are shown escaped (\x1B). Exit status 0
      clean, 1 findings, 2 bad usage.
)";

// The literal opens with a line break, which puts a blank line above the heading.
constexpr const char* kHostOptionsHeading = R"(
Host options (the host's state when the tool is started; each changes only
its own record):
)";

constexpr const char* kPictureOptionsHeading = R"(
Picture options:
)";

// The lists of options, as the commands that take them show them.
std::string OptionLists(Command command)
{
    std::string text;
    // Help shows both lists. A single command shows a list when one of its options belongs to it;
    // show gets neither, because its --entities row is in group None.
    if (command == Command::Help || subhost::TakesGroup(command, subhost::UsageGroup::Host))
        text += kHostOptionsHeading + subhost::GroupUsage(subhost::UsageGroup::Host);
    if (command == Command::Help || subhost::TakesGroup(command, subhost::UsageGroup::Picture))
        text += kPictureOptionsHeading + subhost::GroupUsage(subhost::UsageGroup::Picture);
    return text;
}

constexpr const char* kExitStatus = R"(
"--" ends the options: every word after it is a file, folder or tool name,
also one that starts with "-" (subhost show -- -odd.txt).

Exit status: 0 done (also when the user cancelled), 1 failed (check: found
something), 2 bad usage. "subhost COMMAND --help" tells one command.
)";

}  // namespace

std::string UsageErrorText(const UsageError& error)
{
    std::string text = "subhost: " + std::string(error.what()) + "\n";
    // Help here means that no command was recognised, or that the name after "help" was unknown.
    if (error.command == Command::Help) return text + "Try 'subhost --help' for the commands.\n";
    return text + "Try 'subhost " + NameOf(error.command) + " --help' for its usage.\n";
}

std::string UsageText(Command command)
{
    std::string text = "Usage: subhost ";
    if (command != Command::Help) text += NameOf(command) + " ...\n";
    switch (command) {
        case Command::Prepare:
            return text + kPrepare + OptionLists(command);
        case Command::Show:
            return text + kShow + OptionLists(command);
        case Command::Render:
            return text + kRender + OptionLists(command);
        case Command::Run:
            return text + kRun + OptionLists(command);
        case Command::Check:
            return text + kCheck + OptionLists(command);
        case Command::Help:
            break;
    }
    // Reached for Help alone: completes the "Usage: subhost " line begun above, then tells every
    // command, both option lists and the exit status.
    return text + "COMMAND ...\n" + kIntroduction + "\n" + kPrepare + kShow + kRun + kCheck + kRender +
           OptionLists(command) + kExitStatus;
}
