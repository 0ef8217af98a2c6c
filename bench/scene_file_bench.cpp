// Loading a scene file: a long array of empty objects, the shape that once loaded in time
// growing with the square of its length.
#include <benchmark/benchmark.h>

#include <string>

#include "app/scene_file/scene_file.hpp"

namespace {

std::string LongLevelList(int count) {
    std::string text = "{\"GameManager\":{\"levels\":[";
    for (int i = 0; i < count; ++i) text += i ? ",{}" : "{}";
    return text + "]}}";
}

void LoadLongArray(benchmark::State& state) {
    const std::string text = LongLevelList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app::SceneLoad load = app::LoadSceneText(text, "long.json");
        benchmark::DoNotOptimize(load.errors.data());
    }
    state.counters["ns_per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadLongArray)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
