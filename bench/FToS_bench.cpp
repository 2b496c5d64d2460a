// Number text speed: FToS / ramus::AppendFToS against std::to_chars with 15 digits
// in general format, and SToF (over UTF-16 and over bytes) against
// std::from_chars, on the same values.
//
// Argument 0: random bit patterns over the whole finite range.
// Argument 1: computed coordinates, uniform in [-10000, 10000] (17 digits).
// Argument 2: values as the host writes them, at most 7 digits (12.5, 1189).
#include "util/MyFunc.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// A power of two, so the `% kValues` in the timed loops is a cheap mask and the index stays in
// step even if the counter wraps. Every set and both text lists hold exactly this many entries,
// which is why no loop checks a size.
constexpr std::size_t kValues = 1 << 14;

// The numbers for one benchmark argument. `kind` indexes the array unchecked and must be 0, 1 or
// 2. The reference stays valid until the program ends.
const std::vector<double>& Values(int kind)
{
    // The first call fills all three sets, whichever one is asked for. Each has its own generator
    // with a fixed seed, so changing how one set draws leaves the other two as they were.
    static const std::vector<double> sets[3] = {[] {
                                                    std::mt19937_64 rng(1);
                                                    std::vector<double> v;
                                                    while (v.size() < kValues) {
                                                        const double x = std::bit_cast<double>(rng());
                                                        // A pattern whose exponent bits are all ones is an
                                                        // infinity or a NaN, about one draw in 2048. It is
                                                        // dropped and the loop draws again until the set is
                                                        // full.
                                                        if (std::isfinite(x)) v.push_back(x);
                                                    }
                                                    return v;
                                                }(),
                                                [] {
                                                    std::mt19937_64 rng(2);
                                                    std::uniform_real_distribution<double> coord(-10000.0, 10000.0);
                                                    std::vector<double> v(kValues);
                                                    for (double& x : v) x = coord(rng);
                                                    return v;
                                                }(),
                                                [] {
                                                    std::mt19937_64 rng(3);
                                                    std::uniform_int_distribution<int> milli(-9999999, 9999999),
                                                        scale(0, 3);
                                                    const double divisors[] = {1, 10, 100, 1000};
                                                    std::vector<double> v(kValues);
                                                    // An integer of at most seven digits divided by a
                                                    // power of ten keeps at most seven significant
                                                    // digits: 125 / 10 gives 12.5, 1189 / 1 stays 1189,
                                                    // 1234567 / 100 gives 12345.67.
                                                    for (double& x : v) x = milli(rng) / divisors[scale(rng)];
                                                    return v;
                                                }()};
    return sets[kind];
}

// The texts FToS writes for the values, in UTF-16 and in ASCII.
struct Texts {
    std::vector<std::u16string> wide;
    std::vector<std::string> narrow;
};

// Entry k of both lists is the text of entry k of `Values(kind)`, so the parsing benchmarks walk
// the same numbers in the same order as the formatting ones.
Texts MakeTexts(int kind)
{
    Texts t;
    for (double x : Values(kind)) t.wide.push_back(FToS(x));
    // Narrows each UTF-16 unit to one char by plain conversion, which keeps the text intact only
    // while it is pure ASCII.
    for (auto& w : t.wide) t.narrow.emplace_back(w.begin(), w.end());
    return t;
}

const Texts& TextsOf(int kind)
{
    // Formatting all the sets happens once, on the first call. The benchmarks fetch their list
    // before the timed loop, so this work is not measured.
    static const Texts sets[3] = {MakeTexts(0), MakeTexts(1), MakeTexts(2)};
    return sets[kind];
}

void BM_ToCharsGeneral15(benchmark::State& state)
{
    const auto& values = Values(static_cast<int>(state.range(0)));
    char buf[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i++ % kValues], std::chars_format::general, 15);
        // Handing out a pointer into `buf` makes the buffer visible to the outside. ClobberMemory
        // then forces the characters to be really written, where otherwise the compiler could drop
        // the stores.
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// Shortest round-trip digits, for information: the fast path of FToS.
void BM_ToCharsShortest(benchmark::State& state)
{
    const auto& values = Values(static_cast<int>(state.range(0)));
    char buf[64];
    std::size_t i = 0;
    for (auto _ : state) {
        // Without a precision, to_chars picks the fewest digits that read back as the same double:
        // 12.5 becomes 1.25e+01.
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i++ % kValues], std::chars_format::scientific);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FToS(benchmark::State& state)
{
    const auto& values = Values(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        // A new string for each number, so its construction and destruction are part of the time.
        // BM_AppendFToS measures the formatting without them.
        std::u16string s = FToS(values[i++ % kValues]);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AppendFToS(benchmark::State& state)
{
    const auto& values = Values(static_cast<int>(state.range(0)));
    std::u16string out;
    out.reserve(64 * 1024);
    std::size_t i = 0;
    for (auto _ : state) {
        // Emptying at 61440 characters leaves 4096 of the reserved 65536 for the next text, so the
        // buffer does not grow inside the timed loop. The check itself is timed, but costs little
        // beside the formatting.
        if (out.size() > 60 * 1024) out.clear();
        ramus::AppendFToS(out, values[i++ % kValues]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FromChars(benchmark::State& state)
{
    const auto& texts = TextsOf(static_cast<int>(state.range(0))).narrow;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % kValues];
        // from_chars leaves its target untouched when it fails, so the zero gives `v` a defined
        // value in every case.
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SToF(benchmark::State& state)
{
    const auto& texts = TextsOf(static_cast<int>(state.range(0))).wide;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SToF(texts[i++ % kValues]));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same texts as bytes, as the temp-file reader reads them.
void BM_SToFBytes(benchmark::State& state)
{
    const auto& texts = TextsOf(static_cast<int>(state.range(0))).narrow;
    std::size_t i = 0;
    for (auto _ : state) {
        // The view selects the overload for bytes and copies no characters.
        benchmark::DoNotOptimize(SToF(std::string_view(texts[i++ % kValues])));
    }
    state.SetItemsProcessed(state.iterations());
}

// DenseRange runs each benchmark with 0, 1 and 2, the valid indexes of the sets. A further kind
// needs a new entry in both `Values` and `TextsOf` before the range here is widened.
BENCHMARK(BM_ToCharsGeneral15)->DenseRange(0, 2);
BENCHMARK(BM_ToCharsShortest)->DenseRange(0, 2);
BENCHMARK(BM_FToS)->DenseRange(0, 2);
BENCHMARK(BM_AppendFToS)->DenseRange(0, 2);
BENCHMARK(BM_FromChars)->DenseRange(0, 2);
BENCHMARK(BM_SToF)->DenseRange(0, 2);
BENCHMARK(BM_SToFBytes)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
