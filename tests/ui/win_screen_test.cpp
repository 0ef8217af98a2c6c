/*
 * Checks that showing the win window punches the scale of its listed elements and that they return
 * to scale 1. The constructor builds a window with two punched children, hides it and only then
 * starts the scene, so a showing begins when a test calls SetActive. The raw pointers refer to
 * objects and components owned by the scene.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/scale_punch.hpp"
#include "ui/win_screen.hpp"

namespace {

using engine::SceneObject;

class WinScreenTest : public ::testing::Test {
protected:
    WinScreenTest() {
        window = &scene.CreateObject("win");
        auto& screen = window->AddComponent<ui::WinScreen>();
        for (const char* name : {"stars", "title"}) {
            SceneObject& o = scene.CreateObject(name, window);
            auto& punch = o.AddComponent<ui::ScalePunch>();
            punch._punchForce = 0.5f;
            screen._scalePunch.emplace_back(punch);
            punches.push_back(&punch);
        }
        window->SetActive(false);
        scene.Start();
    }
    static glm::vec3 Scale(const ui::ScalePunch* p) { return p->GetTransform().LocalScale(); }

    engine::Scene scene;
    SceneObject* window = nullptr;
    std::vector<ui::ScalePunch*> punches;
};

TEST_F(WinScreenTest, EveryShowingPunchesEachElementBackToItsRestScale) {
    for (int round = 0; round < 2; ++round) {
        window->SetActive(true);
        scene.Step(0.05f);
        for (const ui::ScalePunch* p : punches) {
            EXPECT_GT(Scale(p).x, 1.0f);
            // A force of 0.5 allows growth up to 1 + 0.5.
            EXPECT_LE(Scale(p).x, 1.5f + 1e-4f);
        }
        // With the first step this makes 0.35 s, enough for the punch to end before hiding.
        for (int i = 0; i < 6; ++i) scene.Step(0.05f);
        for (const ui::ScalePunch* p : punches) EXPECT_EQ(Scale(p), glm::vec3(1));
        window->SetActive(false);
    }
}

TEST_F(WinScreenTest, PunchCutShortDoesNotStackOrLeaveGrowthBehind) {
    ui::ScalePunch& punch = *punches[0];
    // Called directly while the window is still hidden; the tween runs all the same.
    punch.PunchScale();
    scene.Step(0.07f);
    ASSERT_NE(Scale(&punch), glm::vec3(1));
    punch.PunchScale();
    EXPECT_EQ(Scale(&punch), glm::vec3(1));  // rewound to the rest scale
    float peak = 0;
    for (int i = 0; i < 8; ++i) {
        scene.Step(0.05f);
        peak = std::max(peak, Scale(&punch).x);
    }
    EXPECT_LE(peak, 1.5f + 1e-4f);
    EXPECT_EQ(Scale(&punch), glm::vec3(1));
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
}

}  // namespace
