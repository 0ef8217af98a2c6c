/*
 * Steps a scene by hand to check that the component turns its object about z between Play and
 * Stop, and that a later Play goes on from the angle reached.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "ui/rotate_animation_gui.hpp"

namespace {

TEST(RotateAnimationGUI, TurnsOnlyBetweenPlayAndStopAndResumesFromItsAngle) {
    engine::Scene scene;
    engine::SceneObject& rays = scene.CreateObject("rays");
    auto& rotate = rays.AddComponent<ui::RotateAnimationGUI>();
    rotate._speed = 90;
    scene.Start();
    auto z = [&] { return rays.GetTransform().LocalEulerAngles().z; };

    for (int i = 0; i < 5; ++i) scene.Step(0.1f);
    EXPECT_FLOAT_EQ(z(), 0) << "still until played, though shown";

    rotate.Play();
    for (int i = 0; i < 5; ++i) scene.Step(0.1f);
    // Five steps of 0.1 s at a speed of 90 give 45 degrees.
    EXPECT_NEAR(z(), 45, 1e-3f);

    rotate.Stop();
    EXPECT_FALSE(rays.IsActiveSelf());
    EXPECT_FALSE(rotate.IsPlaying());
    for (int i = 0; i < 5; ++i) scene.Step(0.1f);

    rotate.Play();
    EXPECT_TRUE(rays.IsActiveSelf());
    EXPECT_NEAR(z(), 45, 1e-3f);
    scene.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) scene.Step(0.1f);
    // At half time scale the ten steps are 0.5 s of game time: 45 degrees more.
    EXPECT_NEAR(z(), 90, 1e-3f) << "game time";
}

}  // namespace
