// Reading a large host file: the reader against only decoding and splitting
// the same bytes, its scaling from one to two million entity lines, and its
// peak memory against the resulting store plus one decoded copy of the file.
//
// Run a Release build: build-x/bench/Read_bench. The summary after the table
// gives the ratios.
#include "bench/HostFileGen.h"
#include "jww/JwwGaibu.h"
#include "util/TextFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>

// ---------------------------------------------------------------------------
// Counting allocator: while counting is on, the live heap bytes and their
// high-water mark are tracked (by the usable size of every block).
// ---------------------------------------------------------------------------

namespace {

bool g_counting = false;
long long g_live = 0;
long long g_peak = 0;
long long g_allocations = 0;

void* Allocate(std::size_t n, std::size_t align = 0)
{
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                : std::malloc(n ? n : 1);
    if (p && g_counting) {
        ++g_allocations;
        g_live += static_cast<long long>(malloc_usable_size(p));
        if (g_live > g_peak) g_peak = g_live;
    }
    return p;
}

void Release(void* p) noexcept
{
    if (!p) return;
    if (g_counting) g_live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* AllocateOrThrow(std::size_t n, std::size_t align = 0)
{
    void* p = Allocate(n, align);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n)
{
    return AllocateOrThrow(n);
}
void* operator new[](std::size_t n)
{
    return AllocateOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Release(p);
}

namespace {

// A generated host file of mixed records (bench/HostFileGen.h), UTF-8 with
// a byte-order mark; every text names the same room.
std::string GenerateHostFile(int entityLines)
{
    std::string s(ramus::kUtf8Bom);
    s.reserve(static_cast<std::size_t>(entityLines) * 42);
    bench_gen::AppendMixedHostFile(s, entityLines, [](bench_gen::HostFileWriter&) { return "居間"; });
    return s;
}

struct HostFile {
    std::string bytes;
    std::u16string path;
};

std::filesystem::path& Folder()
{
    static std::filesystem::path dir = [] {
        char tmpl[] = "/tmp/ramus-read-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

const HostFile& File(int entityLines)
{
    static std::map<int, HostFile> files;
    auto it = files.find(entityLines);
    if (it == files.end()) {
        HostFile f;
        f.bytes = GenerateHostFile(entityLines);
        const auto p = Folder() / ("JWC_TEMP_" + std::to_string(entityLines) + ".TXT");
        std::ofstream(p, std::ios::binary).write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        f.path = p.u16string();
        it = files.emplace(entityLines, std::move(f)).first;
    }
    return it->second;
}

// (a) What reading can at best cost: decoding the bytes and finding the lines.
void BM_DecodeAndSplit(benchmark::State& state)
{
    const HostFile& f = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ramus::DecodedText d = ramus::DecodeText(f.bytes);
        std::size_t lines = 0;
        ramus::ForEachLine(d.text, [&lines](std::u16string_view) { ++lines; });
        benchmark::DoNotOptimize(lines);
    }
    state.counters["file_MB"] = static_cast<double>(f.bytes.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// (b) Reading the file into a new exchange object.
void BM_OpenTempFile(benchmark::State& state)
{
    const HostFile& f = File(static_cast<int>(state.range(0)));
    std::int32_t entities = 0;
    for (auto _ : state) {
        auto jg = std::make_unique<TJGdata>();
        jg->OpenTempFile(f.path);
        state.PauseTiming();  // releasing the store is not part of reading
        entities = jg->EntN;
        jg.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = entities;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// (a) and (b) in turns on the same file, so that both see the same load on
// the machine; the ratio of their best times is the one the summary prints.
void BM_ReadVersusSplit(benchmark::State& state)
{
    const HostFile& f = File(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double bestSplit = 1e300, bestRead = 1e300, sumSplit = 0, sumRead = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            const ramus::DecodedText d = ramus::DecodeText(f.bytes);
            std::size_t lines = 0;
            ramus::ForEachLine(d.text, [&lines](std::u16string_view) { ++lines; });
            benchmark::DoNotOptimize(lines);
        }
        const auto t1 = Clock::now();
        auto jg = std::make_unique<TJGdata>();
        jg->OpenTempFile(f.path);
        const auto t2 = Clock::now();
        jg.reset();
        const double split = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double read = std::chrono::duration<double, std::milli>(t2 - t1).count();
        bestSplit = std::min(bestSplit, split);
        bestRead = std::min(bestRead, read);
        sumSplit += split;
        sumRead += read;
        state.SetIterationTime((split + read) / 1000.0);
    }
    state.counters["split_ms"] = bestSplit;
    state.counters["read_ms"] = bestRead;
    state.counters["ratio_best"] = bestSplit / bestRead;
    state.counters["ratio_mean"] = sumSplit / sumRead;
}

// Peak heap while reading, against the store it leaves plus one decoded copy.
void BM_ReadMemory(benchmark::State& state)
{
    const HostFile& f = File(static_cast<int>(state.range(0)));
    const double decodedBytes = 2.0 * static_cast<double>(ramus::DecodeText(f.bytes).text.size());
    for (auto _ : state) {
        TJGdata jg;
        g_live = g_peak = g_allocations = 0;
        g_counting = true;
        jg.OpenTempFile(f.path);
        const double store = static_cast<double>(g_live);
        const double peak = static_cast<double>(g_peak);
        g_counting = false;
        state.counters["store_MB"] = store / 1e6;
        state.counters["decoded_MB"] = decodedBytes / 1e6;
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_per_limit"] = peak / (2 * store + decodedBytes);
        state.counters["allocations"] = static_cast<double>(g_allocations);
    }
}

BENCHMARK(BM_DecodeAndSplit)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OpenTempFile)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadVersusSplit)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ReadMemory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps the time and counters of every run so that the ratios can be
// printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Result& res = results_[r.benchmark_name()];
            res.time = r.GetAdjustedRealTime();
            for (const auto& [name, counter] : r.counters) res.counters[name] = counter.value;
        }
    }
    void Summary() const
    {
        const Result* split = Find("BM_DecodeAndSplit/1000000/");
        const Result* read1 = Find("BM_OpenTempFile/1000000/");
        const Result* read2 = Find("BM_OpenTempFile/2000000/");
        const Result* turns = Find("BM_ReadVersusSplit/1000000/");
        const Result* memory = Find("BM_ReadMemory/1000000/");
        std::printf("\n");
        if (split && read1) {
            std::printf("reading / decode+split throughput, 1M lines, separate runs: %.3f\n",
                        split->time / read1->time);
        }
        if (turns) {
            std::printf(
                "reading / decode+split throughput, 1M lines, in turns: best %.3f, mean %.3f"
                " (at least 0.25 required)\n",
                turns->counters.at("ratio_best"), turns->counters.at("ratio_mean"));
        }
        if (read1 && read2) std::printf("reading time 2M lines / 1M lines: %.3f\n", read2->time / read1->time);
        if (memory) {
            std::printf("peak heap while reading / (2 x store + decoded copy): %.3f (at most 1 required)\n",
                        memory->counters.at("peak_per_limit"));
        }
    }

private:
    struct Result {
        double time = 0;
        std::map<std::string, double> counters;
    };
    // The run whose name begins with the benchmark and its argument.
    const Result* Find(const std::string& prefix) const
    {
        const auto it = results_.lower_bound(prefix);
        return it != results_.end() && it->first.starts_with(prefix) ? &it->second : nullptr;
    }
    std::map<std::string, Result> results_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
