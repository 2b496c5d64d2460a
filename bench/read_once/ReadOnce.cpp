// Reads one host file with OpenTempFile and prints the milliseconds it took,
// the process's peak resident memory in kB and the entities read: one fresh
// process per measurement, built from the public interface alone, so that
// builds of different commits can be compared in turns on the same files
// (bench/readspeed-against.sh).
#include "jww/JwwGaibu.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HOST_FILE\n", argv[0]);
        return 2;
    }
    const std::u16string path = std::filesystem::path(argv[1]).u16string();
    // Not released: the process ends right after, and releasing is no part
    // of reading.
    auto* jg = new TJGdata;
    const auto t0 = std::chrono::steady_clock::now();
    if (!jg->OpenTempFile(path)) return 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    long long peakKb = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::atoll(line.c_str() + 6);
    }
    std::printf("%.3f %lld %d\n", ms, peakKb, jg->EntN);
    return 0;
}
