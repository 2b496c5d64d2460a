// The command line of subhost: its commands and options.
#pragma once

#include "tools/HostFilePrepare.h"
#include "tools/Picture.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

enum class Command { Help, Prepare, Show, Render, Run };

struct Invocation {
    Command command = Command::Help;
    std::filesystem::path dir;     // prepare: the folder of the temp file
    std::filesystem::path file;    // show, render: the temp file
    std::filesystem::path tool;    // run: the tool to start
    std::filesystem::path output;  // render, run: the picture (.png, .svg)
    HostRequest request;           // prepare, run
    PictureSize size;              // render, run
};

// A command line that cannot be carried out as written.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError with a message that names the fault.
Invocation ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// The picture formats by file name: true for .svg, false for .png (case
// ignored); UsageError for any other name.
bool IsSvgName(const std::filesystem::path& output);
