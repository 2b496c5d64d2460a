// Starting a tool the way the host does: no arguments, no shell, and the
// host waits until the tool has ended. A Windows program (.exe) is started
// through wine, the program named by $WINE or "wine" on the PATH.
#pragma once

#include <filesystem>
#include <string>

struct ToolOutcome {
    bool started = false;  // the program could be started
    std::string error;     // why it could not
    bool exited = false;   // it ended by itself (else by a signal)
    int exitCode = 0;
    int signal = 0;
};

ToolOutcome RunToolAndWait(const std::filesystem::path& tool);

// A name ending in .exe (any case).
bool IsWindowsProgram(const std::filesystem::path& tool);
// The file may be executed by this user.
bool IsExecutable(const std::filesystem::path& tool);
