// The command line of subhost: its commands and options.
#pragma once

#include "tools/HostFilePrepare.h"
#include "tools/Picture.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

enum class Command { Help, Prepare, Show, Render, Run, Check };

struct Invocation {
    Command command = Command::Help;
    std::filesystem::path dir;        // prepare: the folder of the temp file
    std::filesystem::path file;       // show, render, check: the temp file or the answer
    std::filesystem::path host;       // render, check: the host file the answer replies to
    std::filesystem::path tool;       // run: the tool to start
    std::filesystem::path output;     // render, run: the picture (.png, .svg)
    HostRequest request;              // prepare, run
    PictureSize size;                 // render, run
    bool entities = false;            // show: every entity as a JSON line
    bool before = false;              // render --host: the host file alone, on the extent with the answer
    Command helpFor = Command::Help;  // help: the command asked about
};

// A command line that cannot be carried out as written.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
    Command command = Command::Help;  // the command named; Help when none was
};

// Throws UsageError with a message that names the fault and the command.
Invocation ParseCommandLine(const std::vector<std::string>& args);

// The usage of one command, or of all for Command::Help.
std::string UsageText(Command command = Command::Help);

// What a usage error prints: the fault, and where the usage is told.
std::string UsageErrorText(const UsageError& error);

// The picture formats by file name: true for .svg, false for .png (case
// ignored); UsageError for any other name.
bool IsSvgName(const std::filesystem::path& output);
