/*
 * Plays the default scene level after level in one session and checks that test::RunSoak reports
 * no failure and ends as many attempts as asked. The session must be started and stepped one frame
 * before the soak takes it over. The measured counts are then printed and recorded as test
 * properties, so a slow growth can be read from the report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/soak_run.hpp"

namespace {

// CROWDFORGE_SOAK_LEVELS, or 5; the sanitizer build's CTest entry plays 200.
int LevelsToPlay() {
    if (std::optional<int> levels = test::SoakLevelsFromEnvironment(5)) return *levels;
    ADD_FAILURE() << "CROWDFORGE_SOAK_LEVELS must be a whole number from 1 to 100000, got \""
                  << std::getenv("CROWDFORGE_SOAK_LEVELS") << "\"";
    // ADD_FAILURE does not leave the function. Zero lies outside the accepted range, so the caller
    // can take it as the sign to stop.
    return 0;
}

TEST(Soak, CountsStayBoundedFromLevelToLevel) {
    const int levels = LevelsToPlay();
    if (levels == 0) return;
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60.0f);
    session.Start();
    session.Frame();

    test::SoakOptions options;
    options.levels = levels;
    const test::SoakResult result = test::RunSoak(session, options);
    EXPECT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_EQ(result.ended, levels);

    std::fputs(test::DescribeSoak(result, levels).c_str(), stdout);
    RecordProperty("attempts_ended", result.ended);
    RecordProperty("wins", static_cast<int>(result.wins));
    RecordProperty("game_seconds", static_cast<int>(result.gameSeconds));
    RecordProperty("longest_attempt_seconds", static_cast<int>(result.longestLevel));
    // The arrays of the result and kSoakCounts share one order, so the same index gives a count
    // its name.
    for (size_t i = 0; i < result.atStart.size(); ++i) {
        const std::string key = test::kSoakCounts[i].key;
        RecordProperty("largest_" + key + "_at_level_start",
                       static_cast<int>(result.largestAtLevelStart[i]));
        RecordProperty("largest_" + key + "_in_play", static_cast<int>(result.largestInPlay[i]));
    }
}

}  // namespace
