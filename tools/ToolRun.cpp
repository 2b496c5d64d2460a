/*
 * Starts a program as a child process with this process's environment and blocks until it ends. A
 * name ending in .exe goes to wine as its argument, and wine is looked up first, so that its
 * absence is reported without starting anything. Once the spawn succeeds, the outcome carries
 * either an exit code or a signal, unless the wait itself fails.
 */
#include "tools/ToolRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Wine {
    std::string program;  // empty when there is none
    std::string source;   // where it was found, for a message
};

// The program that runs Windows executables: $WINE, else "wine" found on
// the PATH.
Wine WineProgram()
{
    if (const char* wine = std::getenv("WINE"); wine && *wine) return {wine, "$WINE"};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t at = 0;
    // The test is <= so that an empty PATH or a trailing colon still gives one last, empty entry,
    // which stands for the current folder: "/a::/b" tries /a/wine, ./wine and /b/wine.
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > at ? dirs.substr(at, end - at) : ".";
        const std::string candidate = dir + "/wine";
        if (access(candidate.c_str(), X_OK) == 0) return {candidate, "the PATH"};
        at = end + 1;
    }
    return {};
}

}  // namespace

bool IsWindowsProgram(const std::filesystem::path& tool)
{
    std::string ext = tool.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".exe";
}

bool IsExecutable(const std::filesystem::path& tool)
{
    return access(tool.c_str(), X_OK) == 0;
}

ToolOutcome RunToolAndWait(const std::filesystem::path& tool)
{
    ToolOutcome outcome;
    std::string program = tool.string();
    std::vector<std::string> args = {program};
    Wine wine;
    if (IsWindowsProgram(tool)) {
        wine = WineProgram();
        if (wine.program.empty()) {
            outcome.error = "it is a Windows program and wine was not found (install wine, or name it in $WINE)";
            return outcome;
        }
        args.insert(args.begin(), wine.program);
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and does not search the PATH.
    const int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // The program that failed to start is wine, not the tool beside it.
        outcome.error = wine.program.empty() ? std::strerror(rc)
                                             : "it is a Windows program and its wine '" + wine.program + "' (from " +
                                                   wine.source + ") cannot be started: " + std::strerror(rc);
        return outcome;
    }
    outcome.started = true;
    int status = 0;
    // A caught signal can interrupt the wait while the child still runs, so EINTR waits again; any
    // other failure leaves started true with error set.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            outcome.error = std::strerror(errno);
            return outcome;
        }
    }
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}
