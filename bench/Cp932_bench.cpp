// The CP932 codec through its tables against the converter called per run
// of non-ASCII text (the way before the tables), side by side on the same
// Japanese host text: decoding and encoding throughput, the two in turns
// for their ratio (whole text, and token by token as a reader of byte lines
// decodes it), the one-off cost of filling the tables, and reading the same
// text as a host file.
//
// Run a Release build: build-x/bench/Cp932_bench.
#include "ConverterPerRun.h"
#include "JapaneseText.h"
#include "jww/JwwGaibu.h"
#include "util/TextFile.h"
#include "util/internal/AnsiCodePage.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Fixture {
    std::u16string text;
    std::string bytes;
    std::u16string path;
    std::vector<std::string_view> tokens;  // the texts after the quotes
    std::vector<std::u16string> lines;     // as the writer gets them
};

// Encoding as the writer does: line by line into one buffer.
template <class AppendLine>
std::string EncodeLines(const std::vector<std::u16string>& lines, AppendLine append)
{
    std::string out;
    for (const std::u16string& line : lines) {
        append(out, line);
        out += "\r\n";
    }
    return out;
}

std::string EncodePerRun(const std::vector<std::u16string>& lines)
{
    return EncodeLines(lines, bench_per_run::Append);
}

std::string EncodeTable(const std::vector<std::u16string>& lines)
{
    return EncodeLines(lines, [](std::string& out, std::u16string_view line) { ramus::AppendAnsi(out, line); });
}

constexpr int kLines = 500'000;

const Fixture& Text()
{
    static const Fixture f = [] {
        Fixture x;
        x.text = bench_text::JapaneseHostText(kLines);
        ramus::ForEachLine(x.text, [&x](std::u16string_view line) { x.lines.emplace_back(line); });
        x.bytes = EncodePerRun(x.lines);
        char tmpl[] = "/tmp/ramus-cp932-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        const std::filesystem::path p = std::filesystem::path(tmpl) / "JWC_TEMP.TXT";
        std::ofstream(p, std::ios::binary).write(x.bytes.data(), static_cast<std::streamsize>(x.bytes.size()));
        x.path = p.u16string();
        for (std::size_t q = x.bytes.find('"'); q != std::string::npos; q = x.bytes.find('"', q)) {
            const std::size_t e = x.bytes.find('\r', ++q);
            x.tokens.push_back(std::string_view(x.bytes).substr(q, e - q));
        }
        return x;
    }();
    return f;
}

// Both codecs must give the same result on this text, or the comparison
// says nothing.
bool SameResults(benchmark::State& state)
{
    const Fixture& f = Text();
    if (ramus::text_detail::DecodeAnsiBytes(f.bytes) != f.text || bench_per_run::Decode(f.bytes) != f.text ||
        EncodeTable(f.lines) != f.bytes) {
        state.SkipWithError("the codecs disagree on the text");
        return false;
    }
    return true;
}

void BM_DecodePerRun(benchmark::State& state)
{
    const Fixture& f = Text();
    for (auto _ : state) benchmark::DoNotOptimize(bench_per_run::Decode(f.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_DecodeTable(benchmark::State& state)
{
    const Fixture& f = Text();
    for (auto _ : state) benchmark::DoNotOptimize(ramus::text_detail::DecodeAnsiBytes(f.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_EncodePerRun(benchmark::State& state)
{
    const Fixture& f = Text();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePerRun(f.lines));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_EncodeTable(benchmark::State& state)
{
    const Fixture& f = Text();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeTable(f.lines));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// The two codecs in turns, so that both see the same load on the machine;
// the counters are the best times and their ratio.
template <class PerRun, class Table>
void InTurns(benchmark::State& state, PerRun perRun, Table table)
{
    if (!SameResults(state)) return;
    double bestPerRun = 1e300, bestTable = 1e300;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        perRun();
        const auto t1 = Clock::now();
        table();
        const auto t2 = Clock::now();
        bestPerRun = std::min(bestPerRun, Ms(t0, t1));
        bestTable = std::min(bestTable, Ms(t1, t2));
        state.SetIterationTime((Ms(t0, t1) + Ms(t1, t2)) / 1000.0);
    }
    state.counters["per_run_ms"] = bestPerRun;
    state.counters["table_ms"] = bestTable;
    state.counters["speedup"] = bestPerRun / bestTable;
}

void BM_DecodeInTurns(benchmark::State& state)
{
    const Fixture& f = Text();
    InTurns(
        state, [&f] { benchmark::DoNotOptimize(bench_per_run::Decode(f.bytes)); },
        [&f] { benchmark::DoNotOptimize(ramus::text_detail::DecodeAnsiBytes(f.bytes)); });
}

void BM_EncodeInTurns(benchmark::State& state)
{
    const Fixture& f = Text();
    InTurns(
        state, [&f] { benchmark::DoNotOptimize(EncodePerRun(f.lines)); },
        [&f] { benchmark::DoNotOptimize(EncodeTable(f.lines)); });
}

// A reader that splits lines as bytes decodes only the text tokens, one
// call per token: the cost of a call counts as much as that of a byte.
void BM_DecodeTokensInTurns(benchmark::State& state)
{
    const Fixture& f = Text();
    InTurns(
        state,
        [&f] {
            for (std::string_view t : f.tokens) benchmark::DoNotOptimize(bench_per_run::Decode(t));
        },
        [&f] {
            for (std::string_view t : f.tokens) benchmark::DoNotOptimize(ramus::text_detail::DecodeAnsiBytes(t));
        });
    state.counters["tokens"] = static_cast<double>(f.tokens.size());
}

// Reading the text as a host file: the decoding is one part of it. With the
// per-run converter the reader would take the difference of the two
// decoders' times longer (it decodes the whole file once).
void BM_OpenTempFile(benchmark::State& state)
{
    const Fixture& f = Text();
    if (!SameResults(state)) return;
    double bestRead = 1e300, bestPerRun = 1e300, bestTable = 1e300;
    std::int32_t texts = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto jg = std::make_unique<TJGdata>();
        jg->OpenTempFile(f.path);
        const auto t1 = Clock::now();
        texts = jg->EntN;
        jg.reset();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(bench_per_run::Decode(f.bytes));
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(ramus::text_detail::DecodeAnsiBytes(f.bytes));
        const auto t4 = Clock::now();
        bestRead = std::min(bestRead, Ms(t0, t1));
        bestPerRun = std::min(bestPerRun, Ms(t2, t3));
        bestTable = std::min(bestTable, Ms(t3, t4));
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    state.counters["entities"] = texts;
    state.counters["read_ms"] = bestRead;
    state.counters["decode_share"] = bestTable / bestRead;
    state.counters["read_per_run_ms"] = bestRead - bestTable + bestPerRun;
    state.counters["read_speedup"] = (bestRead - bestTable + bestPerRun) / bestRead;
}

BENCHMARK(BM_DecodePerRun)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_DecodeTable)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_EncodePerRun)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_EncodeTable)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_DecodeInTurns)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_EncodeInTurns)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_DecodeTokensInTurns)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();
BENCHMARK(BM_OpenTempFile)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

// The one-off cost of the tables: the first decoding and the first encoding
// of one character fill them (before anything else in this process).
void PrintFillTimes()
{
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ramus::text_detail::DecodeAnsiBytes("\x93\xFA"));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(ramus::EncodeAnsi(u"日"));
    const auto t2 = Clock::now();
    std::printf("filling the tables on first use: decoding %.2f ms, encoding %.2f ms\n", Ms(t0, t1), Ms(t1, t2));
}

}  // namespace

int main(int argc, char** argv)
{
    PrintFillTimes();
    benchmark::Initialize(&argc, argv);
    std::printf("Japanese host text: %d lines, %.1f MB in CP932\n", kLines,
                static_cast<double>(Text().bytes.size()) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(std::filesystem::path(Text().path).parent_path());
    benchmark::Shutdown();
    return 0;
}
