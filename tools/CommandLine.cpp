#include "tools/CommandLine.h"

#include "util/TextFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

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

double ToReal(const std::string& option, const std::string& text)
{
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        throw UsageError(option + " takes a point X,Y of two numbers, not '" + text + "'");
    return v;
}

void ToPoint(const std::string& option, const std::string& text, double& x, double& y)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw UsageError(option + " takes a point X,Y, not '" + text + "'");
    x = ToReal(option, text.substr(0, comma));
    y = ToReal(option, text.substr(comma + 1));
}

// A name from the command line (UTF-8) as a text; one line only.
std::u16string ToName(const std::string& option, const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos) throw UsageError(option + " takes a name of one line");
    return DecodeUtf8(text, Utf8Errors::Escape);
}

void ToSize(const std::string& text, PictureSize& size)
{
    const auto x = text.find('x');
    size.width = ToInt("--size", text.substr(0, x), 1, kMaxPictureSide);
    size.height = x == std::string::npos ? 0 : ToInt("--size", text.substr(x + 1), 1, kMaxPictureSide);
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
            return inv_;
        }
        if (cmd == "prepare")
            inv_.command = Command::Prepare;
        else if (cmd == "show")
            inv_.command = Command::Show;
        else if (cmd == "render")
            inv_.command = Command::Render;
        else if (cmd == "run")
            inv_.command = Command::Run;
        else
            throw UsageError("unknown command '" + cmd + "'");

        std::vector<std::string> positional;
        std::optional<std::filesystem::path> toolOption;
        for (pos_ = 1; pos_ < args_.size(); ++pos_) {
            std::string arg = args_[pos_];
            if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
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
                inv_.command = Command::Help;
                return inv_;
            }
            if (!Allowed(arg)) throw UsageError("'" + args_[0] + "' takes no option " + arg);
            HostRequest& r = inv_.request;
            if (arg == "--p1")
                ToPoint(arg, value(), r.p1x, r.p1y);
            else if (arg == "--p2")
                ToPoint(arg, value(), r.p2x, r.p2y);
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

private:
    bool Allowed(const std::string& opt) const
    {
        static const std::vector<std::string> request = {"--p1",  "--p2",  "--lgrp",   "--lay",     "--col",
                                                         "--ltp", "--wid", "--lgname", "--layname", "--encoding"};
        static const std::vector<std::string> picture = {"-o", "--output", "--size", "--margin"};
        const auto in = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), opt) != v.end();
        };
        switch (inv_.command) {
            case Command::Prepare:
                return in(request) || opt == "--tool";
            case Command::Render:
                return in(picture);
            case Command::Run:
                return in(request) || in(picture);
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
                IsSvgName(inv_.output);
                break;
            case Command::Run:
                inv_.tool = one("TOOL");
                if (!inv_.output.empty()) IsSvgName(inv_.output);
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
    return Parser(args).Parse();
}

bool IsSvgName(const std::filesystem::path& output)
{
    std::string ext = output.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") return true;
    if (ext == ".png") return false;
    throw UsageError("the picture's name must end in .png or .svg: '" + output.string() + "'");
}

std::string UsageText()
{
    return R"(Usage: subhost COMMAND ...
A stand-in for the host CAD program: it prepares the temp file JWC_TEMP.TXT
that the host hands to a tool, shows what such a file holds, draws what a
tool wrote back, and runs a tool the way the host does.

  subhost prepare [DIR | --tool TOOL] [HOST OPTIONS]
      Write DIR/JWC_TEMP.TXT (default: the folder of TOOL, else the current
      folder) as the host does before it starts a tool.
  subhost show FILE
      Print what FILE holds, as JSON.
  subhost render FILE -o OUT.png|OUT.svg [PICTURE OPTIONS]
      Draw the commands in FILE, fitted to the picture.
  subhost run TOOL [-o OUT.png|OUT.svg] [HOST OPTIONS] [PICTURE OPTIONS]
      Prepare the temp file in TOOL's folder, start TOOL and wait for it;
      then draw what it wrote back (default picture: JWC_TEMP.png beside
      the temp file), or report that the user cancelled.

Host options (the host's state when the tool is started):
  --p1 X,Y          first indicated point (default 0,0)
  --p2 X,Y          second indicated point (default 0,100)
  --lgrp N          current layer group, 0 to 15 (default 0)
  --lay N           current layer, 0 to 15 (default 0)
  --col N           current colour number (default 2)
  --ltp N           current line type (default 1)
  --wid N           current line width (default 0)
  --lgname TEXT     name of the current layer group
  --layname TEXT    name of the current layer
  --encoding utf8|cp932   UTF-8 with byte-order mark (default) or CP932

Picture options:
  --size W[xH]      picture size in pixels (default width 1024; without H
                    the height follows the drawing's proportions)
  --margin PX       free border around the drawing (default 24)

Exit status: 0 done (also when the user cancelled), 1 failed, 2 bad usage.
)";
}
