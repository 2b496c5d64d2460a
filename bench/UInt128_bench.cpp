// The number texts' 128-bit arithmetic: the two-halves form (Visual Studio,
// 32-bit targets, RAMUS_NO_INT128) against the compiler's own 128-bit
// integer, on the operations FToS does for one value and on operands as it
// meets them.
//
// Scale: m * 5^p shifted and rounded (values from 1e-13 to 1e15).
// Divide: m * 2^t / 5^j rounded (values from 1e15 to 1e22).
#include "util/internal/UInt128.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

using ramus::number_detail::UInt128Halves;

constexpr std::size_t kOperands = 1 << 12;

struct Operands {
    std::array<std::uint64_t, kOperands> mantissa, pow5;
    std::array<int, kOperands> shift;
};

const Operands& Inputs()
{
    static const Operands inputs = [] {
        Operands o{};
        std::mt19937_64 rng(3);
        for (std::size_t i = 0; i < kOperands; ++i) {
            o.mantissa[i] = (rng() >> 11) | (std::uint64_t{1} << 52);
            std::uint64_t p = 1;
            for (int k = static_cast<int>(rng() % 27); k > 0; --k) p *= 5;
            o.pow5[i] = p;
            o.shift[i] = 1 + static_cast<int>(rng() % 60);
        }
        return o;
    }();
    return inputs;
}

template <class T>
void Scale(benchmark::State& state)
{
    const Operands& in = Inputs();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) {
            const T scaled = T::Product(in.mantissa[i], in.pow5[i]);
            const int sh = in.shift[i];
            sum += ((scaled + (T{1} << (sh - 1))) >> sh).Low();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands));
}

template <class T>
void Divide(benchmark::State& state)
{
    const Operands& in = Inputs();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) {
            const T num = T{in.mantissa[i]} << in.shift[i];
            sum += T::Quotient((num << 1) + in.pow5[i], 2 * in.pow5[i]).Low();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands));
}

BENCHMARK(Scale<UInt128Halves>)->Name("Scale/halves");
BENCHMARK(Divide<UInt128Halves>)->Name("Divide/halves");
#if defined(__SIZEOF_INT128__)
BENCHMARK(Scale<ramus::number_detail::UInt128Builtin>)->Name("Scale/builtin");
BENCHMARK(Divide<ramus::number_detail::UInt128Builtin>)->Name("Divide/builtin");
#endif

}  // namespace

BENCHMARK_MAIN();
