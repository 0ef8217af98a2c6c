/*
 * Checks effects that start when their object is shown: a growing scale, a one-second shake and an
 * endlessly tipping finger, and one that starts on a game event. The fixture holds a scene in
 * which time passes through Step, and the tests switch objects on and off between steps. Hiding a
 * shaking or tipping object must leave no tween behind, which is read from the scene's count of
 * active tweens. Objects are hidden before Start where the first showing has to happen under the
 * test's control.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/end_pack_fx_play.hpp"
#include "ui/finger_tap.hpp"
#include "ui/on_enable_scale.hpp"
#include "ui/shake_tween.hpp"

namespace {

using engine::SceneObject;

class ShowEffects : public ::testing::Test {
protected:
    // The loop stops 1e-4 s early so that rounding in the summed t cannot add a step: Run(0.2f)
    // takes four steps of 0.05 s.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) scene.Step(dt);
    }
    engine::Scene scene;
};

TEST_F(ShowEffects, OnEnableScaleGrowsFromNothingEachTimeItIsShown) {
    SceneObject& o = scene.CreateObject("badge");
    o.AddComponent<ui::OnEnableScale>();
    o.SetActive(false);
    scene.Start();
    // The second round proves that the growth restarts from zero although the first left the scale
    // at 1.
    for (int round = 0; round < 2; ++round) {
        o.SetActive(true);
        EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(0));
        Run(0.2f);
        const float half = o.GetTransform().LocalScale().x;
        EXPECT_GT(half, 0.5f);  // OutQuad: past half way at half time
        EXPECT_LT(half, 1.0f);
        Run(0.2f);
        EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1));
        o.SetActive(false);
    }
}

TEST_F(ShowEffects, ShakeTweenShakesForASecondAndStopsWhereItIsWhenHidden) {
    SceneObject& o = scene.CreateObject("warning");
    o.GetTransform().SetLocalPosition({100, 200, 0});
    o.AddComponent<ui::ShakeTween>();
    o.SetActive(false);
    scene.Start();

    o.SetActive(true);
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        scene.Step(0.05f);
        widest = std::max(widest,
                          glm::length(o.GetTransform().LocalPosition() - glm::vec3(100, 200, 0)));
    }
    EXPECT_GT(widest, 1.0f);
    // 0.5 s have passed, so 0.55 s more goes just beyond the one-second shake.
    Run(0.55f);
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(100, 200, 0));

    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);  // a fresh shake from where it stands
    Run(0.3f);
    const glm::vec3 cut = o.GetTransform().LocalPosition();
    ASSERT_NE(cut, glm::vec3(100, 200, 0));
    o.SetActive(false);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
    Run(1.0f);
    EXPECT_EQ(o.GetTransform().LocalPosition(), cut);
}

// Regression: a level clear completes every tween, which ended the endless loop for good; the
// finger then stood still, tipped, until the end of the run.
TEST_F(ShowEffects, FingerTapTipsOverAndOverWhileShownUntilDestroyed) {
    SceneObject& screen = scene.CreateObject("screen");
    SceneObject& o = scene.CreateObject("finger", &screen);
    o.AddComponent<ui::FingerTap>();
    o.SetActive(false);  // as a hint's finger starts
    scene.Start();
    auto tilt = [&] {
        const glm::vec3 e = o.GetTransform().EulerAngles();
        // An angle of 340 reads as -20, so the bounds below can be plain comparisons.
        return e.x > 180 ? e.x - 360 : e.x;  // degrees, negative tipping forward
    };
    float firstHalf = 0;
    auto expectTipping = [&] {
        for (int loop = 0; loop < 3; ++loop) {
            SCOPED_TRACE(loop);
            Run(0.25f);
            // The first tilt measured is kept across the interruptions, so a loop that resumed
            // from a tipped pose would differ from it.
            if (firstHalf == 0) firstHalf = tilt();
            EXPECT_LT(tilt(), -5.0f);
            EXPECT_GT(tilt(), -34.0f);
            EXPECT_NEAR(tilt(), firstHalf, 1e-2f);  // each loop from the start rotation again
            // Finishes the 0.5 s loop so that the next pass samples at the same phase.
            Run(0.25f);
        }
    };
    const struct {
        const char* what;
        std::function<void()> interrupt;
    } kInterruptions[] = {
        {"first shown", [&] { o.SetActive(true); }},
        {"a level clear while shown", [&] { scene.GetTweens().CompleteAll(false); }},
        {"its screen hidden mid-tip, cleared, shown again",
         [&] {
             Run(0.1f);
             screen.SetActive(false);
             // Completed while hidden: showing the screen again has to start a new loop and cannot
             // rely on the old tween.
             scene.GetTweens().CompleteAll(false);
             Run(0.3f);
             screen.SetActive(true);
         }},
    };
    for (const auto& i : kInterruptions) {
        SCOPED_TRACE(i.what);
        i.interrupt();
        expectTipping();
    }
    screen.SetActive(false);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u) << "a hidden finger keeps no tween";
    // Shown again first, so that the destruction has a running loop to end.
    screen.SetActive(true);
    scene.Destroy(o);
    scene.Step(0.05f);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
}

TEST_F(ShowEffects, PackClearPlaysTheEffectUntilTheEffectIsDestroyed) {
    auto& manager = scene.CreateObject("manager").AddComponent<game::GameManager>();
    SceneObject& fx = scene.CreateObject("fx");
    auto& particle = fx.AddComponent<engine::ParticleEffect>();
    auto& play = fx.AddComponent<ui::EndPackFXPlay>();
    play._gameManager = manager;
    scene.Start();

    EXPECT_FALSE(particle.IsPlaying());
    manager.OnEndPack.Raise();
    EXPECT_TRUE(particle.IsPlaying());
    EXPECT_EQ(manager.OnEndPack.ListenerCount(), 1u);

    // Destroying the component, not the object, must drop its listener; the step lets the
    // destruction take effect.
    scene.Destroy(play);
    scene.Step(0.01f);
    EXPECT_EQ(manager.OnEndPack.ListenerCount(), 0u);
}

}  // namespace
