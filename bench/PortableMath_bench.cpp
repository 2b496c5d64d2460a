// The portable maths against the platform's maths library on the same
// inputs: PortableSinCos against std::sin and std::cos, PortableAtan2Extended
// and VecAngle against std::atan2, DimLineLength against the same rounding
// in plain double (which is not exact). The ratios show what the same bits
// everywhere cost.
#include "jww/internal/ValueRules.h"
#include "util/MyFunc.h"
#include "util/PortableMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// One benchmark iteration goes through all 4096 inputs, so the item counts multiply the iterations
// by this number.
constexpr std::size_t kValues = 1 << 12;

// Angles as the tree makes them, and directions as drawings have them.
const std::vector<double>& Angles()
{
    static const std::vector<double> v = [] {
        std::mt19937_64 rng(1);
        std::uniform_real_distribution<double> angle(-100.0, 100.0);
        std::vector<double> out(kValues);
        for (double& x : out) x = angle(rng);
        return out;
    }();
    return v;
}

// Pairs laid out flat: x at 2 * i and y at 2 * i + 1. With 2 * kValues numbers, the last pair, i =
// 4095, reads entries 8190 and 8191.
const std::vector<double>& Coordinates()
{
    static const std::vector<double> v = [] {
        std::mt19937_64 rng(2);
        std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
        std::vector<double> out(2 * kValues);
        for (double& x : out) x = coord(rng);
        return out;
    }();
    return v;
}

void BM_PortableSinCos(benchmark::State& state)
{
    for (auto _ : state) {
        for (const double x : Angles()) {
            double s = 0, c = 0;
            // One call fills both results through references. Each is passed to DoNotOptimize, so
            // the compiler can't discard the work for either of them.
            ramus::PortableSinCos(x, s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_LibrarySinCos(benchmark::State& state)
{
    for (auto _ : state) {
        // One item is one angle with both its sine and its cosine, as in BM_PortableSinCos, so the
        // two rates compare directly.
        for (const double x : Angles()) {
            benchmark::DoNotOptimize(std::sin(x));
            benchmark::DoNotOptimize(std::cos(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_PortableAtan2Extended(benchmark::State& state)
{
    const std::vector<double>& c = Coordinates();
    for (auto _ : state) {
        // The arguments are y first, then x, in the order of std::atan2.
        for (std::size_t i = 0; i < kValues; ++i)
            benchmark::DoNotOptimize(ramus::PortableAtan2Extended(c[2 * i + 1], c[2 * i]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_VecAngle(benchmark::State& state)
{
    const std::vector<double>& c = Coordinates();
    for (auto _ : state) {
        // VecAngle takes x first, the reverse of the two atan2 benchmarks. Swapping the indexes
        // here would measure other directions than they do.
        for (std::size_t i = 0; i < kValues; ++i) benchmark::DoNotOptimize(VecAngle(c[2 * i], c[2 * i + 1]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_LibraryAtan2(benchmark::State& state)
{
    const std::vector<double>& c = Coordinates();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) benchmark::DoNotOptimize(std::atan2(c[2 * i + 1], c[2 * i]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_DimLineLength(benchmark::State& state)
{
    const std::vector<double>& c = Coordinates();
    for (auto _ : state) {
        // The line starts at the origin, so the coordinates of the pair are also its differences
        // in x and y.
        for (std::size_t i = 0; i < kValues; ++i) benchmark::DoNotOptimize(DimLineLength(0, 0, c[2 * i], c[2 * i + 1]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void BM_PlainDoubleRounding(benchmark::State& state)
{
    const std::vector<double>& c = Coordinates();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            const double d = PtDist(0, 0, c[2 * i], c[2 * i + 1]);
            // Rounds to a multiple of 1e-10 by adding half a step and cutting off the fraction:
            // 2.7e-10 becomes 2.7, then 3.2, then 3, and so about 3e-10. Adding the half rounds to
            // nearest only for values that aren't negative, as a distance is.
            benchmark::DoNotOptimize(std::trunc(d / 1e-10 + 0.5) * 1e-10);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

}  // namespace

// The reported time of each benchmark is for a whole pass over the 4096 inputs. The items per
// second give the speed for a single value.
BENCHMARK(BM_PortableSinCos);
BENCHMARK(BM_LibrarySinCos);
BENCHMARK(BM_PortableAtan2Extended);
BENCHMARK(BM_VecAngle);
BENCHMARK(BM_LibraryAtan2);
BENCHMARK(BM_DimLineLength);
BENCHMARK(BM_PlainDoubleRounding);

BENCHMARK_MAIN();
