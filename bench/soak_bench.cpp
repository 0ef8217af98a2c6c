// The long soak: 2,000 levels (attempts, won or lost) of the default scene played by the soak
// test's impatient scripted player on seed 5 at the default frame step, with the counts a leak
// would make grow checked from level to level (tests/common/soak_run.hpp). CROWDFORGE_SOAK_LEVELS
// plays another number. It takes minutes, so ./benchmark runs it only when asked: ./benchmark soak.
// Figures: the largest of each count at a level's start and in play, the game time, the longest
// attempt and the wall time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/assembly/game_session.hpp"
#include "app/run/run_setup.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/soak_run.hpp"

namespace {

void SoakLevels(benchmark::State& state) {
    const int levels = test::SoakLevelsFromEnvironment(2000).value_or(-1);
    if (levels < 0) {
        state.SkipWithError("CROWDFORGE_SOAK_LEVELS must be a whole number from 1 to 100000");
        return;
    }
    test::SoakResult result;
    for (auto _ : state) {
        app::SceneLoad load = app::LoadDefaultScene();
        app::GameSession session(std::move(*load.data), 5,
                                 static_cast<float>(app::kDefaultFrameStep));
        session.Start();
        session.Frame();
        test::SoakOptions options;
        options.levels = levels;
        result = test::RunSoak(session, options);
    }
    std::fputs(test::DescribeSoak(result, levels).c_str(), stdout);
    if (!result.failure.empty()) {
        std::fprintf(stderr, "soak: %s\n", result.failure.c_str());
        state.SkipWithError("the soak failed; its log has the reason");
        return;
    }
    state.counters["attempts"] = result.ended;
    state.counters["wins"] = static_cast<double>(result.wins);
    state.counters["game_seconds"] = result.gameSeconds;
    state.counters["wall_seconds"] = result.wallSeconds;
    state.counters["longest_attempt"] = result.longestLevel;
    for (size_t i = 0; i < result.atStart.size(); ++i) {
        const std::string key = test::kSoakCounts[i].key;
        state.counters["level_start_" + key] = static_cast<double>(result.largestAtLevelStart[i]);
        state.counters["in_play_" + key] = static_cast<double>(result.largestInPlay[i]);
    }
}
BENCHMARK(SoakLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
