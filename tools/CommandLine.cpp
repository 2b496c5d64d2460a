#include "tools/CommandLine.h"

#include "util/TextFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

std::int32_t ToInt(const std::string& option, const std::string& text, std::int64_t lo, std::int64_t hi)
{
    std::int64_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || v < lo || v > hi)
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                         ", not '" + text + "'");
    return static_cast<std::int32_t>(v);
}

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
    for (;;) {
        const auto comma = text.find(',', at);
        v.push_back(ToReal(option, text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), what));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (v.size() < least || v.size() > most) throw UsageError(option + " takes " + what + ", not '" + text + "'");
    return v;
}

HostPoint ToPoint(const std::string& option, const std::string& text)
{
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
    const auto v = ToReals("--text-size", text.substr(eq + 1), 2, 4, what);
    t.width = v[0];
    t.height = v[1];
    if (v.size() > 2) t.spacing = v[2];
    if (v.size() > 3) t.colour = WholeOf("--text-size", v[3], INT32_MIN, INT32_MAX, what);
    return t;
}

// --free-text W,H,D,C.
FreeTextSize ToFreeText(const std::string& text)
{
    const std::string what = "W,H,D,C: the free text's width, height, spacing and colour";
    const auto v = ToReals("--free-text", text, 4, 4, what);
    return {v[0], v[1], v[2], WholeOf("--free-text", v[3], INT32_MIN, INT32_MAX, what)};
}

// A name from the command line (UTF-8) as a text; one line only.
std::u16string ToName(const std::string& option, const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos) throw UsageError(option + " takes a name of one line");
    return ramus::DecodeUtf8(text, ramus::Utf8Errors::Escape);
}

void ToSize(const std::string& text, PictureSize& size)
{
    const auto x = text.find('x');
    size.width = ToInt("--size", text.substr(0, x), 1, kMaxPictureSide);
    size.height = x == std::string::npos ? 0 : ToInt("--size", text.substr(x + 1), 1, kMaxPictureSide);
}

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

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Invocation Parse()
    {
        if (args_.empty()) throw UsageError("no command given");
        const std::string& cmd = args_[0];
        if (cmd == "help" || cmd == "-h" || cmd == "--help") {
            inv_.command = Command::Help;
            if (args_.size() > 1) inv_.helpFor = CommandNamed(args_[1]);
            return inv_;
        }
        inv_.command = CommandNamed(cmd);

        std::vector<std::string> positional;
        std::optional<std::filesystem::path> toolOption;
        bool optionsEnded = false;
        for (pos_ = 1; pos_ < args_.size(); ++pos_) {
            std::string arg = args_[pos_];
            // After "--" every word is a name, also one that starts with '-'.
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                positional.push_back(arg);
                continue;
            }
            std::optional<std::string> inlineValue;
            if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
            const auto value = [&]() -> std::string {
                if (inlineValue) return *inlineValue;
                if (pos_ + 1 >= args_.size()) throw UsageError(arg + " needs a value");
                return args_[++pos_];
            };
            if (arg == "-h" || arg == "--help") {
                inv_.helpFor = inv_.command;
                inv_.command = Command::Help;
                return inv_;
            }
            if (!Allowed(arg)) throw UsageError("'" + args_[0] + "' takes no option " + arg);
            HostRequest& r = inv_.request;
            if (arg == "--p1")
                r.p1 = ToPoint(arg, value());
            else if (arg == "--p2")
                r.p2 = ToPoint(arg, value());
            else if (arg == "--lgrp")
                r.lgrp = ToInt(arg, value(), 0, 15);
            else if (arg == "--lay")
                r.lay = ToInt(arg, value(), 0, 15);
            else if (arg == "--col")
                r.col = ToInt(arg, value(), INT32_MIN, INT32_MAX);
            else if (arg == "--ltp")
                r.ltp = ToInt(arg, value(), INT32_MIN, INT32_MAX);
            else if (arg == "--wid")
                r.wid = ToInt(arg, value(), INT32_MIN, INT32_MAX);
            else if (arg == "--lgname")
                r.lgrpName = ToName(arg, value());
            else if (arg == "--layname")
                r.layName = ToName(arg, value());
            else if (arg == "--from")
                r.from = value();
            else if (arg == "--entities" && inv_.command == Command::Show)
                inv_.entities = true;
            else if (arg == "--entities")
                r.entities = value();
            else if (arg == "--scale")
                r.scales.push_back(ToScale(value()));
            else if (arg == "--text-kind")
                r.textKind = ToInt(arg, value(), 0, 10);
            else if (arg == "--text-size")
                r.textSizes.push_back(ToTextSize(value()));
            else if (arg == "--free-text")
                r.freeText = ToFreeText(value());
            else if (arg == "--before")
                inv_.before = true;
            else if (arg == "--host")
                inv_.host = value();
            else if (arg == "--encoding") {
                const std::string e = value();
                if (e == "utf8" || e == "utf-8")
                    r.utf8 = true;
                else if (e == "cp932")
                    r.utf8 = false;
                else
                    throw UsageError("--encoding takes utf8 or cp932, not '" + e + "'");
            } else if (arg == "--tool")
                toolOption = value();
            else if (arg == "-o" || arg == "--output")
                inv_.output = value();
            else if (arg == "--size")
                ToSize(value(), inv_.size);
            else if (arg == "--margin")
                inv_.size.margin = ToInt(arg, value(), 0, 1000);
        }
        Finish(positional, toolOption);
        return inv_;
    }

    // The command named, once it is known; Help before.
    Command CommandSoFar() const { return inv_.command; }

private:
    bool Allowed(const std::string& opt) const
    {
        static const std::vector<std::string> request = {
            "--p1",      "--p2",       "--lgrp", "--lay",      "--col",   "--ltp",       "--wid",       "--lgname",
            "--layname", "--encoding", "--from", "--entities", "--scale", "--text-kind", "--text-size", "--free-text"};
        static const std::vector<std::string> picture = {"-o", "--output", "--size", "--margin"};
        const auto in = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), opt) != v.end();
        };
        switch (inv_.command) {
            case Command::Prepare:
                return in(request) || opt == "--tool";
            case Command::Show:
                return opt == "--entities";
            case Command::Render:
                return in(picture) || opt == "--host" || opt == "--before";
            case Command::Run:
                return in(request) || in(picture);
            case Command::Check:
                return opt == "--host";
            default:
                return false;
        }
    }

    void Finish(const std::vector<std::string>& positional, const std::optional<std::filesystem::path>& toolOption)
    {
        const std::string& cmd = args_[0];
        const auto one = [&](const char* what) -> std::filesystem::path {
            if (positional.empty()) throw UsageError("'" + cmd + "' needs " + what);
            if (positional.size() > 1)
                throw UsageError("'" + cmd + "' takes one " + what + ", not '" + positional[1] + "' too");
            return positional[0];
        };
        switch (inv_.command) {
            case Command::Prepare:
                if (positional.size() > 1)
                    throw UsageError("'prepare' takes one folder, not '" + positional[1] + "' too");
                if (!positional.empty() && toolOption) throw UsageError("'prepare' takes a folder or --tool, not both");
                if (!positional.empty())
                    inv_.dir = positional[0];
                else if (toolOption)
                    inv_.dir = toolOption->parent_path();
                if (inv_.dir.empty()) inv_.dir = ".";
                break;
            case Command::Show:
                inv_.file = one("FILE");
                break;
            case Command::Render:
                inv_.file = one("FILE");
                if (inv_.output.empty()) throw UsageError("'render' needs -o OUT.png or -o OUT.svg");
                if (inv_.before && inv_.host.empty()) throw UsageError("'render --before' needs --host HOSTFILE");
                IsSvgName(inv_.output);
                break;
            case Command::Run:
                inv_.tool = one("TOOL");
                if (!inv_.output.empty()) IsSvgName(inv_.output);
                break;
            case Command::Check:
                inv_.file = one("ANSWER");
                break;
            case Command::Help:
                break;
        }
    }

    const std::vector<std::string>& args_;
    std::size_t pos_ = 0;
    Invocation inv_;
};

}  // namespace

Invocation ParseCommandLine(const std::vector<std::string>& args)
{
    Parser parser(args);
    try {
        return parser.Parse();
    } catch (UsageError& e) {
        e.command = parser.CommandSoFar();
        throw;
    }
}

bool IsSvgName(const std::filesystem::path& output)
{
    std::string ext = output.extension().string();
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

constexpr const char* kHostOptions = R"(
Host options (the host's state when the tool is started; each changes only
its own record):
  --from HOSTFILE   start from this host file instead of the defaults
  --entities FILE   append FILE's records (the host file's own syntax, e.g.
                    "lc3", "0 0 100 0", "ci 50 50 10") after the settings;
                    without a byte-order mark FILE is read as UTF-8 when it
                    is valid UTF-8, else in CP932
  --p1 X,Y          first indicated point (default 0,0)
  --p2 X,Y          second indicated point (default 0,100)
  --lgrp N          current layer group, 0 to 15 (default 0)
  --lay N           current layer, 0 to 15 (default 0)
  --col N           current colour number (default 2)
  --ltp N           current line type (default 1)
  --wid N           current line width (default 0)
  --lgname TEXT     name of the current layer group
  --layname TEXT    name of the current layer
  --scale S | G=S   scale of every layer group, or of group G (default 1)
  --text-kind N     current text kind, 0 (the free size) to 10
  --free-text W,H,D,C  the free size: width, height, spacing, colour
  --text-size K=W,H[,D[,C]]  size of text kind K (1 to 10), in paper units
  --encoding utf8|cp932   UTF-8 with byte-order mark (default) or CP932
)";

constexpr const char* kPictureOptions = R"(
Picture options:
  --size W[xH]      picture size in pixels (default width 1024; without H
                    the height follows the drawing's proportions)
  --margin PX       free border around the drawing (default 24)
)";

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
    if (error.command == Command::Help) return text + "Try 'subhost --help' for the commands.\n";
    return text + "Try 'subhost " + NameOf(error.command) + " --help' for its usage.\n";
}

std::string UsageText(Command command)
{
    std::string text = "Usage: subhost ";
    if (command != Command::Help) text += NameOf(command) + " ...\n";
    switch (command) {
        case Command::Prepare:
            return text + kPrepare + kHostOptions;
        case Command::Show:
            return text + kShow;
        case Command::Render:
            return text + kRender + kPictureOptions;
        case Command::Run:
            return text + kRun + kHostOptions + kPictureOptions;
        case Command::Check:
            return text + kCheck;
        case Command::Help:
            break;
    }
    return text + "COMMAND ...\n" + kIntroduction + "\n" + kPrepare + kShow + kRun + kCheck + kRender + kHostOptions +
           kPictureOptions + kExitStatus;
}
