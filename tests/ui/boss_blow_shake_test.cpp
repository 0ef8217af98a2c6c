/*
 * Raises strike events by hand on a running session of the default scene and compares the camera's
 * position with the one recorded right after the start. A warrior's blow must leave the camera
 * still, while a boss's blow must move it within a bound and then return it exactly. The last test
 * checks that a shake takes nothing from the shared random source.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tweens.hpp"

namespace {

struct BossBlow : ::testing::Test {
    BossBlow() {
        app::SceneLoad load = app::LoadDefaultScene();
        // Copied before the load's data is moved into the session, so the tests can still read the
        // shake's settings.
        data = *load.data;
        session = std::make_unique<app::GameSession>(std::move(*load.data), 5, 1.0f / 60);
        session->Start();
        rest = Camera();
    }
    glm::vec3 Camera() const { return session->Objects().camera->GetTransform().Position(); }
    void Blow(bool byBoss) {
        session->Objects().gameManager->OnStrike.Raise({false, byBoss, 10, {0, 0, -3}});
    }

    app::SceneData data;
    std::unique_ptr<app::GameSession> session;
    glm::vec3 rest{0};
};

TEST_F(BossBlow, ABossBlowShakesTheCameraLightlyAndBriefly) {
    const float power = data.bossBlowShake.power;
    const float seconds = data.bossBlowShake.duration + 0.1f;  // with the return
    ASSERT_GT(power, 0);
    Blow(false);
    session->Frame();
    EXPECT_EQ(Camera(), rest) << "a warrior's blow does not shake";
    Blow(true);
    float farthest = 0;
    // One frame is 1/60 s, so seconds * 60 frames cover the shake and its return; the farthest
    // offset is kept because a single sample could fall on a swing's zero crossing.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        session->Frame();
        farthest = std::max(farthest, glm::length(Camera() - rest));
    }
    EXPECT_GT(farthest, 0) << "it shook";
    EXPECT_LE(farthest, power * 1.8f) << "and lightly";
    session->Frame();
    EXPECT_EQ(Camera(), rest) << "and it ended where it began";
}

// The shake drew its swings from the game's random source, so whether the camera shook changed
// the crits and the packs that followed.
TEST_F(BossBlow, AShakeLeavesTheGamesRandomDrawsAsTheyWere) {
    session->Frame();  // what started with the scene has drawn its share
    // A copy of the generator's state: its next bits match the shared one's only while nothing has
    // drawn from the latter.
    engine::Random untouched = engine::Random::Shared();
    Blow(true);
    // Only the tweens advance, so random draws made elsewhere in a full frame cannot blur the
    // comparison.
    session->GetScene().GetTweens().Update(0.05f, 0.05f);  // the shake starts
    // Fatal, since without a visible shake the comparison below would prove nothing.
    ASSERT_NE(Camera(), rest);
    EXPECT_EQ(engine::Random::Shared().NextBits(), untouched.NextBits());
}

}  // namespace
