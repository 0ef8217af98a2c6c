// Engine core costs: an empty frame over many per-frame components, and routine resumes.
#include <benchmark/benchmark.h>

#include "platform/core/scene.hpp"

namespace {

// The counter is nearly all the work OnFrame does, so the measured frame time is mostly the
// scene's own cost of reaching each component.
struct Ticker : engine::ComponentOf<Ticker> {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Waiter : engine::ComponentOf<Waiter> {
    engine::Routine Loop() {
        // Never finishes, so every pass finds the same number of routines waiting.
        for (;;) co_await engine::NextFrame{};
    }
};

void EmptyFrame(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<Ticker>();
    scene.Start();
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    // An inverted rate is elapsed time over the count, in seconds: a 50 us frame over 10000
    // objects gives 5e-9.
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EmptyFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RoutineResume(benchmark::State& state) {
    engine::Scene scene;
    auto& host = scene.CreateObject("host").AddComponent<Waiter>();
    scene.Start();
    for (int i = 0; i < state.range(0); ++i) host.StartRoutine(host.Loop());
    // Resuming comes before the clock moves, so each pass after the first resumes at the time and
    // frame count that the previous pass set.
    for (auto _ : state)
        scene.ResumeRoutines(), scene.GetTime().BeginFrame(1.0f / 60.0f),
            scene.Routines().SetClock(scene.GetTime().Now(), scene.GetTime().FrameCount());
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
