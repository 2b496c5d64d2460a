// Adding entities through the store's adders: the lists and the index grow
// in blocks, so adding n entities must cost about n times a constant.
// Compare BM_AddEntities/1000000 with BM_AddEntities/2000000 (about 2x).
#include "jww/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A mix of kinds as a drawing holds them: mostly lines, then circles,
// points, texts and solids, some of them with their own attribute record.
void AddMixed(TJGdata& j, std::int64_t n)
{
    const TJwwEntAttr at{0, 1, 2, 3, 1, 0, 0};
    for (std::int64_t k = 0; k < n; ++k) {
        const double x = static_cast<double>(k % 1000);
        const double y = static_cast<double>(k / 1000);
        switch (k % 10) {
            case 0:
                j.A_Circle(x, y, 2.5);
                break;
            case 1:
                j.A_Ten(x, y);
                break;
            case 2:
                j.A_Text(0, x, y, 1, 0, u"label");
                break;
            case 3:
                j.A_Solid3(x, y, x + 1, y, x, y + 1);
                break;
            case 4:
                j.A_Line(at, x, y, x + 1, y + 1);
                break;
            default:
                j.A_Line(x, y, x + 2, y + 0.5);
                break;
        }
    }
}

void BM_AddEntities(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    for (auto _ : state) {
        auto j = std::make_unique<TJGdata>();
        AddMixed(*j, n);
        benchmark::DoNotOptimize(j->EntN);
        state.PauseTiming();
        j.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddEntities)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
