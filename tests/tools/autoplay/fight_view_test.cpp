// The default camera keeps every fight between the top labels and the controls, with warriors
// tall enough to read, and the snapshot places warriors where the camera shows them.

#include <gtest/gtest.h>

#include <string>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/run_script.hpp"
#include "tools/autoplay/autoplay_run.hpp"

namespace {

using app::Json;

app::SceneData DefaultScene() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok());
    return std::move(*load.data);
}

TEST(FightView, SkilledFightsStandInTheBandAndReadLarge) {
    for (uint64_t seed : {1, 2}) {
        app::GameSession session(DefaultScene(), seed, 1.0f / 60);
        session.Start();
        const app::AutoplayResult run = app::RunAutoplay(session, {3, 30, 60, 5});
        const app::FightView& view = run.fightView;
        ASSERT_GT(view.fightFrames, 600) << "seed " << seed << ": three levels of fights";
        EXPECT_GE(view.Share(), 0.98) << "seed " << seed;
        EXPECT_GE(view.MeanHeight(), 110) << "seed " << seed;
    }
}

// The warriors at the start: the first of the crowd at home and the first pack up the track.
// Feet (top-left origin) under the band's top plus the height, over its bottom; centred.
TEST(FightView, SnapshotPlacesWarriorsInsideTheBand) {
    app::GameSession session(DefaultScene(), 1, 1.0f / 60);
    const app::LayoutRect& band = session.Layout().FightBand();
    const float top = 1920 - band.max.y;
    const float bottom = 1920 - band.min.y;
    ASSERT_LT(top, bottom);
    const std::vector<Json> s = test::RunScript("wait 2.5\ndump\n", "1");
    ASSERT_EQ(s.size(), 1u);
    for (const char* list : {"player_pile", "enemy_units"}) {
        ASSERT_FALSE(s[0][list].empty()) << list;
        for (const Json& w : s[0][list]) {
            const float x = w["screen"][0].get<float>();
            const float y = w["screen"][1].get<float>();
            const float h = w["screen_height"].get<float>();
            EXPECT_NEAR(x, 540, 150) << list;
            EXPECT_GE(h, 90) << list;
            EXPECT_GE(y - h, top) << list;
            EXPECT_LE(y, bottom) << list;
        }
    }
    // Home stands nearer the camera: lower on the screen and taller.
    EXPECT_GT(s[0]["player_pile"][0]["screen"][1].get<float>(),
              s[0]["enemy_units"][0]["screen"][1].get<float>());
    EXPECT_GT(s[0]["player_pile"][0]["screen_height"].get<float>(),
              s[0]["enemy_units"][0]["screen_height"].get<float>());
}

}  // namespace
