// Runs programs side by side, round after round, and reports the median time
// of each and its ratio to the last one.
//
//   startup_timer RUNS start PROGRAM...   start to exit
//   startup_timer RUNS mark PROGRAM...    from the line "MARK <ns>" that the
//                                         program prints (CLOCK_MONOTONIC) to
//                                         its exit
//
// Programs run without arguments, standard error discarded, each for at most
// 60 seconds. Where a program's
// folder holds JWC_TEMP.ORIG, it is copied over JWC_TEMP.TXT before each run,
// so that every run reads the same host file.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

long long NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void RestoreHostFile(const std::string& program)
{
    const std::filesystem::path dir = std::filesystem::path(program).parent_path();
    std::error_code ec;
    if (std::filesystem::exists(dir / "JWC_TEMP.ORIG", ec)) {
        std::filesystem::copy_file(dir / "JWC_TEMP.ORIG", dir / "JWC_TEMP.TXT",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

// Nanoseconds of one run, or -1 when it failed.
long long RunOnce(const std::string& program, bool fromMark)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), STDERR_FILENO);
        alarm(60);  // a program that never ends fails the measurement instead of hanging it
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long end = NowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (!fromMark) return end - start;
    const std::size_t at = text.find("MARK ");
    if (at == std::string::npos) return -1;
    return end - std::atoll(text.c_str() + at + 5);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4 || (std::strcmp(argv[2], "start") != 0 && std::strcmp(argv[2], "mark") != 0)) {
        std::fprintf(stderr, "usage: %s RUNS start|mark PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const bool fromMark = std::strcmp(argv[2], "mark") == 0;
    const std::vector<std::string> programs(argv + 3, argv + argc);
    std::vector<std::vector<long long>> times(programs.size());

    for (const std::string& p : programs) {  // one warm-up round: caches, fonts
        RestoreHostFile(p);
        RunOnce(p, fromMark);
    }
    for (int r = 0; r < runs; ++r) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            RestoreHostFile(programs[i]);
            const long long t = RunOnce(programs[i], fromMark);
            if (t < 0) {
                std::fprintf(stderr, "%s failed\n", programs[i].c_str());
                return 1;
            }
            times[i].push_back(t);
        }
    }

    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(static_cast<double>(t[t.size() / 2]) / 1e6);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("  %-60s median %8.2f ms  min %8.2f ms  ratio %.2f\n", programs[i].c_str(), medians[i],
                    static_cast<double>(times[i].front()) / 1e6, medians[i] / medians.back());
    }
    return 0;
}
