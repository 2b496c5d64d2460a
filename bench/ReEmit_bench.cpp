// Writing the store back.
//   BM_EntAllp/1000000/L vs BM_EntAllp/2000000/L: the curve pass is linear,
//     so twice the entities and twice the curves cost about twice the time.
//   BM_EntAllp vs BM_EntAll on the same store: the curve chains cost little
//     beyond writing every line on its own, when the curves lie as the host
//     passes them (layout 0). With the curves scattered over the index
//     (layout 1) S_EntAllp also writes more lines: in curve order the
//     attributes change from one line to the next.
//   BM_ReferenceEntAllp vs BM_EntAllp on a small store: the literal
//     reference scans the whole index once per curve number.
// Arguments: entities / curve layout / command buffer (0 growing, 1 sized).
// The Escape key is replaced by a probe that reads "up", so that the
// figures show the store walk and not the keyboard query.
#include "jww/JwwGaibu.h"

#include "tests/ReEmitOracle.h"
#include "util/MyFunc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

bool KeyUp()
{
    return false;
}

// How the lines of a curve lie in the index.
enum Layout : std::int64_t {
    // As read from the host: each curve's lines one after the other, curves
    // numbered in the order in which they come.
    kHostOrder = 0,
    // Each curve's lines at random places among the other entities, far
    // apart in the index: the most work for the curve pass.
    kScattered = 1,
};

// n entities, a tenth of them curves of three lines each, the rest a mix of
// lines, circles, points, texts and solids; the colour changes every 50
// entities.
std::unique_ptr<TJGdata> MakeStore(std::int64_t n, std::int64_t layout)
{
    auto j = std::make_unique<TJGdata>();
    j->WidF = true;
    const std::int64_t curves = n / 10;
    std::mt19937_64 rng(42);
    std::vector<bool> isCurveLine(static_cast<std::size_t>(n), false);
    std::vector<std::int32_t> curveOfLine;  // for the curve lines, in index order
    if (layout == kHostOrder) {
        // A curve starts at every tenth position.
        for (std::int64_t k = 0; k + 2 < n && static_cast<std::int64_t>(curveOfLine.size()) < 3 * curves; k += 10) {
            for (int m = 0; m < 3; ++m) {
                isCurveLine[static_cast<std::size_t>(k + m)] = true;
                curveOfLine.push_back(static_cast<std::int32_t>(k / 10 + 1));
            }
        }
    } else {
        for (std::int64_t c = 1; c <= curves; ++c)
            for (int m = 0; m < 3; ++m) curveOfLine.push_back(static_cast<std::int32_t>(c));
        std::shuffle(curveOfLine.begin(), curveOfLine.end(), rng);
        for (std::size_t k = 0; k < curveOfLine.size(); ++k) isCurveLine[k] = true;
        std::shuffle(isCurveLine.begin(), isCurveLine.end(), rng);
    }

    std::size_t nextCurveLine = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const double x = static_cast<double>(k % 1000) + 0.125;
        const double y = static_cast<double>(k / 1000) + 0.5;
        if (k % 50 == 0) j->A_Col(static_cast<std::int32_t>(k % 9) + 1, 0);
        if (isCurveLine[static_cast<std::size_t>(k)]) {
            j->A_Line(x, y, x + 1.25, y + 0.75);
            j->EntLine[static_cast<std::size_t>(j->EntLineN) - 1].CrvNo = curveOfLine[nextCurveLine++];
            continue;
        }
        switch (k % 8) {
            case 0:
                j->A_Circle(x, y, 2.5);
                break;
            case 1:
                j->A_Ten(x, y);
                break;
            case 2:
                j->A_Text(0, x, y, 1, 0, u"label");
                break;
            case 3:
                j->A_Solid3(x, y, x + 1, y, x, y + 1);
                break;
            default:
                j->A_Line(x, y, x + 2, y + 0.5);
                break;
        }
    }
    return j;
}

TJGdata& Store(std::int64_t n, std::int64_t layout)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<TJGdata>> stores;
    auto& s = stores[{n, layout}];
    if (!s) s = MakeStore(n, layout);
    return *s;
}

// The command buffer either grows from empty, as in a real run (its
// storage then doubles now and then, which moves every line written so far),
// or is given its final size first, so that only the writing is measured.
enum Buffer : std::int64_t {
    kGrowing = 0,
    kPresized = 1,
};

template <class Write>
void Measure(benchmark::State& state, Write write)
{
    const ramus::EscKeyProbe previous = ramus::SetEscKeyProbe(&KeyUp);
    TJGdata& j = Store(state.range(0), state.range(1));
    const bool presized = state.range(2) == kPresized;
    std::size_t size = 0;
    for (auto _ : state) {
        j.StopJwwGaibu();
        if (presized) j.t_Mem.reserve(size);
        j.S_Init();
        write(j);
        size = j.t_Mem.size();
        benchmark::DoNotOptimize(j.t_MemN);
    }
    state.counters["lines"] = static_cast<double>(j.t_MemN);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ramus::SetEscKeyProbe(previous);
}

void BM_EntAllp(benchmark::State& state)
{
    Measure(state, [](TJGdata& j) { j.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); });
}

void BM_EntAll(benchmark::State& state)
{
    Measure(state, [](TJGdata& j) { j.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); });
}

void BM_ReferenceEntAllp(benchmark::State& state)
{
    Measure(state, [](TJGdata& j) {
        reemit_oracle::EntAllp(j, reemit_oracle::Overrides{-1, -1, -1, -1, -1, -1, -1, -1});
    });
}

// Arguments: entities, layout of the curves, command buffer.
BENCHMARK(BM_EntAllp)
    ->ArgsProduct({{1000000, 2000000}, {kHostOrder, kScattered}, {kGrowing, kPresized}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_EntAll)
    ->ArgsProduct({{1000000, 2000000}, {kHostOrder, kScattered}, {kGrowing, kPresized}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_EntAllp)->Args({20000, kScattered, kGrowing})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceEntAllp)->Args({20000, kScattered, kGrowing})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
