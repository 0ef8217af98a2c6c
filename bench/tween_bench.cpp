#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tweens.hpp"

namespace {

// Frames of 1/60 s over `count` tweens already in the update lists, one an iteration.
void UpdateFrames(benchmark::State& state, engine::Tweens& tweens, int count) {
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A crowd's worth of units marching: every one has a position tween running (looping, so none
// finishes while measured). The figure to watch is ns per tween per frame.
void BM_PositionTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::Tweens& tweens = scene.GetTweens();
    tweens.Reserve(static_cast<size_t>(count), 16);
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = scene.CreateObject("unit").GetTransform();
        t.SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        tweens
            .MoveTo(t, t.Position() + glm::vec3(0, 0, 5), 1.0f + 0.001f * static_cast<float>(i % 7))
            .SetLoops(-1);
    }
    tweens.Update(0, 0);  // the new tweens join the update lists
    UpdateFrames(state, tweens, count);
}
BENCHMARK(BM_PositionTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with a quarter of the units parented, so SetPosition goes through the parent.
void BM_PositionTweensParented(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::Tweens& tweens = scene.GetTweens();
    tweens.Reserve(static_cast<size_t>(count), 16);
    engine::SceneObject& squad = scene.CreateObject("squad");
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = scene.CreateObject("unit", i % 4 == 0 ? &squad : nullptr);
        engine::Transform& t = o.GetTransform();
        tweens.MoveTo(t, glm::vec3(static_cast<float>(i % 100), 0, 5), 1.0f).SetLoops(-1);
    }
    tweens.Update(0, 0);
    UpdateFrames(state, tweens, count);
}
BENCHMARK(BM_PositionTweensParented)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
