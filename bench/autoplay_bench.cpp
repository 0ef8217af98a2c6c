// The autoplay bot playing at the default frame step, as `crowdforge-sim --autoplay --seed 1`
// plays. sim_speed: game seconds simulated per second of the one core's time (CPU time, so a busy
// machine does not lower it); goal above 1000.
//
//   AutoplayTenLevels     ten levels of the default scene
//   AutoplayPacksOf200    the default scene with every pack 200 strong and a crowd limit that
//                         climbs to 200, for up to ten minutes of game time
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/run/run_setup.hpp"
#include "app/scene_file/scene_file.hpp"
#include "tools/autoplay/autoplay_run.hpp"

namespace {

app::SceneData Loaded(app::SceneLoad load) {
    if (!load.Ok()) {
        std::string message = "the benchmark's scene does not load:";
        for (const std::string& e : load.errors) message += "\n  " + e;
        throw std::runtime_error(message);
    }
    return std::move(*load.data);
}

void Autoplay(benchmark::State& state, const app::SceneData& data, const app::AutoplayGoal& goal) {
    double game = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        app::GameSession session(data, 1, static_cast<float>(app::kDefaultFrameStep));
        session.Start();
        const app::AutoplayResult result = app::RunAutoplay(session, goal);
        game += result.gameSeconds;
        won += result.levelsWon;
        ++runs;
    }
    state.counters["sim_speed"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] = runs > 0 ? game / runs : 0;
    state.counters["levels_won"] = runs > 0 ? static_cast<double>(won) / runs : 0;
}

void AutoplayTenLevels(benchmark::State& state) {
    Autoplay(state, Loaded(app::LoadDefaultScene()), {10, 120});
}
BENCHMARK(AutoplayTenLevels)->Unit(benchmark::kMillisecond);

// The default's level table with every pack at 200, and its crowd-limit track scaled so that
// its last step is 200 (same prices); piles with room for 200.
app::SceneLoad PacksOf200() {
    constexpr int kPack = 200;
    std::vector<std::string> errors;
    const app::Json base = *app::ParseSceneJson(app::DefaultSceneText(), "default scene", errors);
    app::Json levels = base["GameManager"]["levels"];
    for (app::Json& level : levels)
        for (app::Json& pack : level["packs"]) pack["count"] = kPack;
    app::Json steps = base["GameManager"]["maxWarriors"]["upgrades"];
    const double top = steps.back()["Value"].get<double>();
    for (app::Json& step : steps)
        step["Value"] = std::round(step["Value"].get<double>() * kPack / top);
    const app::Json room = {{"rectSize", {4, 4}}};  // 16 x 16 cells
    return app::LoadSceneOverrides(
        {{"GameManager", {{"levels", levels}, {"maxWarriors", {{"upgrades", steps}}}}},
         {"PlayerPile", room},
         {"EnemyPile", room}});
}

void AutoplayPacksOf200(benchmark::State& state) {
    Autoplay(state, Loaded(PacksOf200()), {10, 10});
}
BENCHMARK(AutoplayPacksOf200)->Unit(benchmark::kMillisecond);

}  // namespace
