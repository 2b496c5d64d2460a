// Appending commands must stay linear: two million segment lines may take no
// more than about twice as long as one million (block growth of the command
// buffer, one string per line built in place).
#include "jww/JwwGaibu.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_AppendSegmentLines(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    for (auto _ : state) {
        TJGdata jg;
        jg.S_Init();
        for (std::int64_t k = 0; k < count; ++k) {
            const double v = static_cast<double>(k);
            jg.S_Line(v * 0.25, v * 0.5 + 1.0, v * 0.125 - 3.0, v / 3.0 + 0.1);
        }
        benchmark::DoNotOptimize(jg.t_MemN);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendSegmentLines)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
