/*
 * Steps a small scene holding one unit and its health bar, and checks what the bar does to the
 * fill image, the scaled body and its own visibility. The fixture wires a fill and a scaler but no
 * hurt view; the parameterised test wires a hurt view and side colours but no scaler. In both, the
 * bar gets its references before Start, and each change of hit points is followed by a Step before
 * anything is checked.
 */
#include <gtest/gtest.h>

#include <array>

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
        // Set before Start, so 10 becomes the full value that later fractions are measured
        // against.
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
    // The scale runs from half size upward: 0.5 + 0.4 / 2 = 0.7, times the starting x of 2.
    EXPECT_FLOAT_EQ(scaler->GetTransform().LocalScale().x, 2 * 0.7f);
}

TEST_F(HealthBarFixture, HidesTheFrameAfterItsFillReachesZeroAndStaysHidden) {
    scene.Step(0.02f);
    // Overkill gives a fraction of -0.3. The fill stops at 0, while the scale takes the raw value:
    // 0.5 - 0.15 = 0.35.
    unit->_currentHitPoints = -3;
    scene.Step(0.02f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    // The frame that empties the fill still shows the bar; hiding it takes one more step.
    EXPECT_TRUE(bar->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(scaler->GetTransform().LocalScale().x, 2 * (0.5f - 0.15f))
        << "unclamped fraction";
    scene.Step(0.02f);
    EXPECT_FALSE(bar->IsActiveInHierarchy());
    unit->_currentHitPoints = 10;
    scene.Step(0.02f);
    EXPECT_FALSE(bar->IsActiveInHierarchy());
}

// A crowd at full health shows no bars; the first wound shows the bar in its side's colour,
// and it stays shown while the unit heals or is hurt again.
struct HurtViewCase {
    game::TeamId team;
    glm::vec4 fillColor;
};

class HealthBarHurtView : public ::testing::TestWithParam<HurtViewCase> {};

TEST_P(HealthBarHurtView, HiddenUntilFirstHurtThenInItsSidesColour) {
    // Green comes first and red second, in the order player, enemy that the instantiation below
    // expects.
    const std::array<glm::vec4, 2> sides{glm::vec4{0, 1, 0, 1}, glm::vec4{1, 0, 0, 1}};
    engine::Scene scene;
    auto& unitObject = scene.CreateObject("unit");
    auto& unit = unitObject.AddComponent<game::Unit>();
    unit._currentHitPoints = 10;
    unit.SetTeam(GetParam().team);
    engine::SceneObject& bar = scene.CreateObject("bar", &unitObject);
    bar.AddComponent<engine::Canvas>();
    engine::SceneObject& view = scene.CreateObject("view", &bar);
    auto& fill = scene.CreateObject("fill", &view).AddComponent<engine::InterfaceImage>();
    auto& hb = bar.AddComponent<game::HealthBar>();
    hb._unit = unit;
    hb._fillerImage = fill;
    hb._hurtView = view;
    hb._sideColors = sides;
    scene.Start();

    // Several frames, so a view that appeared late at full health would be caught too.
    for (int i = 0; i < 3; ++i) scene.Step(0.02f);
    EXPECT_FALSE(view.IsActiveInHierarchy()) << "full health";
    unit._currentHitPoints = 9;
    scene.Step(0.02f);
    EXPECT_TRUE(view.IsActiveInHierarchy());
    EXPECT_EQ(fill.Color(), GetParam().fillColor);
    unit._currentHitPoints = 10;
    scene.Step(0.02f);
    EXPECT_TRUE(view.IsActiveInHierarchy()) << "once shown, it stays";
}

INSTANTIATE_TEST_SUITE_P(Sides, HealthBarHurtView,
                         ::testing::Values(HurtViewCase{game::TeamId::Player, {0, 1, 0, 1}},
                                           HurtViewCase{game::TeamId::Enemy, {1, 0, 0, 1}}));

}  // namespace
