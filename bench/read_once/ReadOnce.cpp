// Reads one host file with OpenTempFile and prints the milliseconds it took,
// the process's peak resident memory in kB and the entities read: one fresh
// process per measurement, built from the public interface alone, so that
// builds of different commits can be compared in turns on the same files
// (bench/readspeed-against.sh), and the Linux build with the Windows build
// under wine (bench/win/readspeed-windows.sh).
#include "jww/JwwGaibu.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#if defined(__linux__)
#include <sys/prctl.h>
#endif
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#endif

namespace {

// The process's peak resident memory (peak working set on Windows) in kB;
// -1 when the system does not tell.
long long PeakKb()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS c{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c)) return -1;
    return static_cast<long long>(c.PeakWorkingSetSize / 1024);
#else
    long long peakKb = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::atoll(line.c_str() + 6);
    }
    return peakKb;
#endif
}

// On Linux the reader's large lists may be given 2 MiB pages; the Windows
// build has 4 KiB pages only. --small-pages takes the large ones away from
// this process, so that both can be compared with the same pages.
bool UseSmallPagesOnly()
{
#if defined(__linux__) && defined(PR_SET_THP_DISABLE)
    return prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0;
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smallPages = argc == 3 && std::string_view(argv[1]) == "--small-pages";
    if (argc != 2 && !smallPages) {
        std::fprintf(stderr, "usage: %s [--small-pages] HOST_FILE\n", argv[0]);
        return 2;
    }
    if (smallPages && !UseSmallPagesOnly()) {
        std::fprintf(stderr, "%s: the large pages cannot be turned off here\n", argv[0]);
        return 2;
    }
    const std::u16string path = std::filesystem::path(argv[argc - 1]).u16string();
    // Not released: the process ends right after, and releasing is no part
    // of reading.
    auto* jg = new TJGdata;
    const auto t0 = std::chrono::steady_clock::now();
    if (!jg->OpenTempFile(path)) return 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.3f %lld %d\n", ms, PeakKb(), jg->EntN);
    return 0;
}
