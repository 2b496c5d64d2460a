// Reading large host files three ways, in turns on the same file: the naive
// floor (read the whole file, decode it, split it into lines), the
// whole-file reader (the file decoded whole into UTF-16 and read line by
// line, as UTF-16 host files are read) and OpenTempFile (blocks of bytes,
// only texts decoded). Files of plain coordinate lines, of mixed records and
// of Japanese texts, in UTF-8 and CP932, with 1 M entities (and 2 M for the
// scaling). The peak memory of each way is measured in a fresh process
// started for one read.
//
// Run a Release build: build/bench/bench/ReadSpeed_bench. The summary after
// the table gives the ratios.
#include "bench/HostFileGen.h"
#include "jww/JwwGaibu.h"
#include "jww/internal/TJGdataInternals.h"
#include "util/TextFile.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The files.
// ---------------------------------------------------------------------------

enum class Content { Plain, Mixed, Japanese };
const char* ContentName(Content c)
{
    return c == Content::Plain ? "plain" : c == Content::Mixed ? "mixed" : "japanese";
}

// The file's text as UTF-8 (without a byte-order mark): the settings, then
// plain coordinate lines, the mixed records (bench/HostFileGen.h) or texts
// of two or three room names each.
std::string GenerateUtf8(Content content, int entities)
{
    static const char* const kRooms[] = {"居間", "寝室", "台所", "浴室", "玄関", "収納", "洋室",   "和室",
                                         "廊下", "納戸", "書斎", "食堂", "便所", "物入", "子供室", "主寝室"};
    std::string s;
    s.reserve(static_cast<std::size_t>(entities) * 60);
    if (content == Content::Mixed) {
        bench_gen::AppendMixedHostFile(s, entities, [](bench_gen::HostFileWriter& w) { return kRooms[w.Next() % 16]; });
        return s;
    }
    bench_gen::HostFileWriter w(s);
    bench_gen::WriteSettings(w);
    for (int i = 0; i < entities; ++i) {
        if (content == Content::Plain) {
            w.Line("%.3f %.3f %.3f %.3f", w.Coord(), w.Coord(), w.Coord(), w.Coord());
            continue;
        }
        bench_gen::WriteAttributeChanges(w, i);
        w.Line("ch %.2f %.2f 1 0 \"%s%u %s・%s 約%u.%u畳", w.Coord(), w.Coord(), kRooms[w.Next() % 16],
               w.Next() % 9 + 1, kRooms[w.Next() % 16], kRooms[w.Next() % 16], w.Next() % 20, w.Next() % 10);
    }
    return s;
}

struct HostFileKind {
    Content content;
    bool cp932;
    int entities;
};

std::string KindName(const HostFileKind& f)
{
    return std::string(ContentName(f.content)) + (f.cp932 ? "_cp932_" : "_utf8_") + std::to_string(f.entities);
}

std::filesystem::path& Folder()
{
    static std::filesystem::path dir = [] {
        char tmpl[] = "/tmp/ramus-readspeed-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

struct HostFile {
    std::u16string path;
    std::string native;
    std::size_t bytes = 0;
};

const HostFile& File(const HostFileKind& kind)
{
    static std::map<std::string, HostFile> files;
    const std::string name = KindName(kind);
    auto it = files.find(name);
    if (it == files.end()) {
        const std::string utf8 = GenerateUtf8(kind.content, kind.entities);
        std::string bytes;
        if (kind.cp932) {
            // Line by line: the encoder's work grows with what follows each
            // non-ASCII run in the text it is given.
            ramus::ForEachLine(ramus::DecodeUtf8(utf8), [&bytes](std::u16string_view line) {
                ramus::AppendAnsi(bytes, line);
                bytes += "\r\n";
            });
        } else {
            bytes = std::string(ramus::kUtf8Bom) + utf8;
        }
        const auto p = Folder() / (name + ".TXT");
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        HostFile f{p.u16string(), p.string(), bytes.size()};
        it = files.emplace(name, std::move(f)).first;
    }
    return it->second;
}

// ---------------------------------------------------------------------------
// The three ways of reading.
// ---------------------------------------------------------------------------

enum class Way { Naive, Whole, Blocks };
const char* WayName(Way w)
{
    return w == Way::Naive ? "naive" : w == Way::Whole ? "whole" : "blocks";
}

// Reads the file one way; the object (when there is one) is released by
// the caller, outside the time measured.
std::size_t ReadOnce(Way way, const std::u16string& path, std::unique_ptr<TJGdata>& jg)
{
    if (way == Way::Naive) {
        ramus::DecodedText d;
        if (!ramus::ReadTextFile(path, d)) std::abort();
        std::size_t lines = 0;
        ramus::ForEachLine(d.text, [&lines](std::u16string_view) { ++lines; });
        return lines;
    }
    jg = std::make_unique<TJGdata>();
    const bool ok = way == Way::Whole ? TJGdataInternals::ReadTempFileWhole(*jg, path) : jg->OpenTempFile(path);
    if (!ok) std::abort();
    return static_cast<std::size_t>(jg->EntN);
}

// Peak resident memory of a fresh process that reads the file once, in
// bytes; `way` "idle" starts the process and reads nothing. The process
// reports its own high-water mark (VmHWM): the resource usage that wait4
// gives would include the parent's, which a spawned child takes over.
long long PeakOfChild(const std::string& way, const std::string& path)
{
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return -1;
    exe[n] = '\0';
    std::string command = "'";
    command += exe;
    command += "' --peak-of=";
    command += way;
    command += " '";
    command += path;
    command += "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return -1;
    long long kb = -1;
    if (std::fscanf(child, "%lld", &kb) != 1) kb = -1;
    if (::pclose(child) != 0) return -1;
    return kb < 0 ? -1 : kb * 1024;
}

// The child's side of PeakOfChild: reads, then prints its peak in kB.
int ReadForPeak(const std::string& way, const char* path)
{
    if (way != "idle") {
        const std::filesystem::path p(path);
        std::unique_ptr<TJGdata> jg;
        const Way w = way == "naive" ? Way::Naive : way == "whole" ? Way::Whole : Way::Blocks;
        benchmark::DoNotOptimize(ReadOnce(w, p.u16string(), jg));
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("%lld\n", std::atoll(line.c_str() + 6));
            return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The benchmarks: each iteration reads the file the three ways in turns.
// ---------------------------------------------------------------------------

struct Figures {
    double bytes = 0;
    double best[3] = {1e300, 1e300, 1e300};  // ms, by Way
    double peak[3] = {0, 0, 0};              // bytes above an idle process, by Way
};
std::map<std::string, Figures>& AllFigures()
{
    static std::map<std::string, Figures> f;
    return f;
}

void BM_ReadInTurns(benchmark::State& state, HostFileKind kind)
{
    const HostFile& f = File(kind);
    Figures& fig = AllFigures()[KindName(kind)];
    fig.bytes = static_cast<double>(f.bytes);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        double total = 0;
        for (const Way way : {Way::Naive, Way::Whole, Way::Blocks}) {
            std::unique_ptr<TJGdata> jg;
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(ReadOnce(way, f.path, jg));
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            jg.reset();
            double& best = fig.best[static_cast<int>(way)];
            best = std::min(best, ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["file_MB"] = fig.bytes / 1e6;
    state.counters["naive_ms"] = fig.best[0];
    state.counters["whole_ms"] = fig.best[1];
    state.counters["blocks_ms"] = fig.best[2];
    state.counters["speedup"] = fig.best[1] / fig.best[2];
}

void BM_PeakMemory(benchmark::State& state, HostFileKind kind)
{
    const HostFile& f = File(kind);
    Figures& fig = AllFigures()[KindName(kind)];
    fig.bytes = static_cast<double>(f.bytes);
    for (auto _ : state) {
        const long long idle = PeakOfChild("idle", f.native);
        for (const Way way : {Way::Naive, Way::Whole, Way::Blocks}) {
            const long long peak = PeakOfChild(WayName(way), f.native);
            if (idle < 0 || peak < 0) {
                state.SkipWithError("the reading process failed");
                return;
            }
            fig.peak[static_cast<int>(way)] = static_cast<double>(peak - idle);
        }
    }
    state.counters["whole_B_per_B"] = fig.peak[1] / fig.bytes;
    state.counters["blocks_B_per_B"] = fig.peak[2] / fig.bytes;
}

const HostFileKind kFiles[] = {
    {Content::Plain, false, 1'000'000}, {Content::Plain, true, 1'000'000},     {Content::Mixed, false, 1'000'000},
    {Content::Mixed, true, 1'000'000},  {Content::Japanese, false, 1'000'000}, {Content::Japanese, true, 1'000'000},
    {Content::Plain, false, 2'000'000}, {Content::Mixed, false, 2'000'000},    {Content::Japanese, true, 2'000'000},
};

void RegisterAll()
{
    for (const HostFileKind& f : kFiles) {
        benchmark::RegisterBenchmark(("BM_ReadInTurns/" + KindName(f)).c_str(), BM_ReadInTurns, f)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const HostFileKind& f : kFiles) {
        if (f.entities != 1'000'000) continue;
        benchmark::RegisterBenchmark(("BM_PeakMemory/" + KindName(f)).c_str(), BM_PeakMemory, f)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

void Summary()
{
    const auto& all = AllFigures();
    std::printf("\n%-22s %7s %9s %9s %9s %8s %8s %8s %8s\n", "file", "MB", "naive ms", "whole ms", "blocks ms",
                "speedup", "vs naive", "whole", "blocks");
    std::printf("%-22s %7s %9s %9s %9s %8s %8s %8s %8s\n", "", "", "", "", "", "", "", "B/B", "B/B");
    for (const HostFileKind& kind : kFiles) {
        const auto it = all.find(KindName(kind));
        if (it == all.end()) continue;
        const Figures& f = it->second;
        if (f.best[2] < 1e300) {
            std::printf("%-22s %7.1f %9.1f %9.1f %9.1f %7.2fx %7.2fx", KindName(kind).c_str(), f.bytes / 1e6, f.best[0],
                        f.best[1], f.best[2], f.best[1] / f.best[2], f.best[0] / f.best[2]);
        } else {
            std::printf("%-22s %7.1f %9s %9s %9s %8s %8s", KindName(kind).c_str(), f.bytes / 1e6, "-", "-", "-", "-",
                        "-");
        }
        if (f.peak[2] > 0) {
            std::printf(" %8.2f %8.2f\n", f.peak[1] / f.bytes, f.peak[2] / f.bytes);
        } else {
            std::printf(" %8s %8s\n", "-", "-");
        }
    }
    // Doubling the input: the time of 2 M entities over the time of 1 M.
    for (const HostFileKind& kind : kFiles) {
        if (kind.entities != 2'000'000) continue;
        HostFileKind one = kind;
        one.entities = 1'000'000;
        const auto a = all.find(KindName(one)), b = all.find(KindName(kind));
        if (a == all.end() || b == all.end()) continue;
        std::printf("2 M / 1 M entities, %s: blocks %.2f, whole %.2f (at most 2 wanted)\n", KindName(one).c_str(),
                    b->second.best[2] / a->second.best[2], b->second.best[1] / a->second.best[1]);
    }
    std::printf(
        "speedup: whole ms / blocks ms (best of 5, in turns); B/B: peak resident bytes of a fresh reading process\n"
        "above an idle one, per byte of the file\n");
}

// Writes every file of the benchmark into `folder` (for comparing builds of
// two commits with bench/readspeed-against.sh).
int WriteFiles(const char* folder)
{
    for (const HostFileKind& kind : kFiles) {
        const HostFile& f = File(kind);
        std::filesystem::copy_file(f.native, std::filesystem::path(folder) / (KindName(kind) + ".TXT"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(f.native);
    }
    std::filesystem::remove_all(Folder());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strncmp(argv[1], "--peak-of=", 10) == 0) return ReadForPeak(argv[1] + 10, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--write-files") == 0) return WriteFiles(argv[2]);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    Summary();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
