#include <gtest/gtest.h>

#include "game/units/health_bar.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"

namespace {

struct HealthBarFixture : ::testing::Test {
    engine::Scene scene;
    game::Unit* unit = nullptr;
    engine::SceneObject* scaler = nullptr;
    engine::InterfaceImage* fill = nullptr;
    engine::SceneObject* bar = nullptr;

    HealthBarFixture() {
        auto& unitObject = scene.CreateObject("unit");
        unit = &unitObject.AddComponent<game::Unit>();
        unit->_currentHitPoints = 10;
        scaler = &scene.CreateObject("body", &unitObject);
        scaler->GetTransform().SetLocalScale({2, 3, 4});  // non-uniform: x is the reference
        bar = &scene.CreateObject("bar", &unitObject);
        bar->AddComponent<engine::Canvas>();
        fill = &scene.CreateObject("fill", bar).AddComponent<engine::InterfaceImage>();
        auto& hb = bar->AddComponent<game::HealthBar>();
        hb._unit = unit;
        hb._fillerImage = fill;
        hb._unitScaler = scaler;
        scene.Start();
    }
};

TEST_F(HealthBarFixture, FillAndScaleFollowHitPoints) {
    scene.Step(0.02f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(scaler->GetTransform().LocalScale(), glm::vec3(2, 2, 2))
        << "full health: x on all axes";
    unit->_currentHitPoints = 4;
    scene.Step(0.02f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(scaler->GetTransform().LocalScale().x, 2 * 0.7f);
}

TEST_F(HealthBarFixture, HidesTheFrameAfterItsFillReachesZeroAndStaysHidden) {
    scene.Step(0.02f);
    unit->_currentHitPoints = -3;
    scene.Step(0.02f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_TRUE(bar->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(scaler->GetTransform().LocalScale().x, 2 * (0.5f - 0.15f))
        << "unclamped fraction";
    scene.Step(0.02f);
    EXPECT_FALSE(bar->IsActiveInHierarchy());
    unit->_currentHitPoints = 10;
    scene.Step(0.02f);
    EXPECT_FALSE(bar->IsActiveInHierarchy());
}

}  // namespace
