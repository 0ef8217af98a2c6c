#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"

namespace {

// A spread a cash counter sees: small, each step, and the overflow past the last suffix.
constexpr std::array<float, 8> kValues = {42.0f,  999.0f,  1500.0f, 12345.0f,
                                          2.5e6f, 7.3e12f, 4.2e27f, 1e35f};

void BM_FormatValueTo(benchmark::State& state) {
    std::string out;
    out.reserve(32);
    std::size_t i = 0;
    for (auto _ : state) {
        ui::FormatValueTo(kValues[i], out);
        benchmark::DoNotOptimize(out.data());
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_FormatValueTo);

void BM_ApplyComposite(benchmark::State& state) {
    std::string out;
    out.reserve(64);
    for (auto _ : state) {
        ui::ApplyComposite("{0:#,##0.00}/sec", "12.3k", out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ApplyComposite);

// What a counter does each frame: format the value, then fill its label.
void BM_CounterRepaint(benchmark::State& state) {
    std::string number;
    std::string label;
    number.reserve(32);
    label.reserve(64);
    std::size_t i = 0;
    for (auto _ : state) {
        ui::FormatValueTo(kValues[i], number);
        ui::ApplyComposite("{0:#}$", number, label);
        benchmark::DoNotOptimize(label.data());
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_CounterRepaint);

}  // namespace
