// Ten levels of the default scene played by the autoplay bot at the default frame step, as
// `crowdforge-sim --autoplay --seed 1` plays them. sim_speed: game seconds simulated per second
// of the one core's time (CPU time, so a busy machine does not lower it); goal above 1000.
#include <benchmark/benchmark.h>

#include <utility>

#include "app/assembly/game_session.hpp"
#include "app/run/run_setup.hpp"
#include "app/scene_file/scene_file.hpp"
#include "tools/autoplay/autoplay_run.hpp"

namespace {

void AutoplayTenLevels(benchmark::State& state) {
    double game = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        app::SceneLoad load = app::LoadDefaultScene();
        app::GameSession session(std::move(*load.data), 1,
                                 static_cast<float>(app::kDefaultFrameStep));
        session.Start();
        const app::AutoplayResult result = app::RunAutoplay(session, {10, 120});
        game += result.gameSeconds;
        won += result.levelsWon;
        ++runs;
    }
    state.counters["sim_speed"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] = runs > 0 ? game / runs : 0;
    state.counters["levels_won"] = runs > 0 ? static_cast<double>(won) / runs : 0;
}
BENCHMARK(AutoplayTenLevels)->Unit(benchmark::kMillisecond);

}  // namespace
