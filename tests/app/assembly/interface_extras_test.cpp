#include <gtest/gtest.h>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "ui/confetti_animation_gui.hpp"
#include "ui/game_ui.hpp"
#include "ui/rotate_animation_gui.hpp"
#include "utils/joy_movement.hpp"

namespace {

// The default scene carries a working joystick, though nothing reads it.
TEST(InterfaceExtras, JoystickFollowsAHoldAndLetsItThrough) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    utils::JoyMovement* joy = session.Objects().interface.joystick.Get();
    ASSERT_NE(joy, nullptr);
    session.SetPointer(true, {300, 1000});
    session.Frame();
    EXPECT_TRUE(joy->_joystick->Owner().IsActiveInHierarchy());
    session.SetPointer(true, {300 + 400, 1000});
    session.Frame();
    EXPECT_NEAR(utils::JoyMovement::Axis.x, joy->_maxValue, 1e-3) << "clamped to the square";
    session.SetPointer(false, {700, 1000});
    session.Frame();
    EXPECT_FALSE(joy->_joystick->Owner().IsActiveInHierarchy());
    EXPECT_EQ(utils::JoyMovement::Axis, glm::vec2(0, 0));
}

// A caller can play the popup's celebrations with it: the rays turn, the confetti bursts and
// goes back to rest, and nothing is left in the shared list.
TEST(InterfaceExtras, PopupCelebrationsPlayAndLeaveNothingBehind) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    const auto& animations = session.Objects().interface.popupAnimations;
    ASSERT_EQ(animations.size(), 2u);
    ui::GameUI* hub = ui::GameUI::Instance();
    ASSERT_NE(hub, nullptr);
    hub->ShowPopup("Well done!", 1.0f, {}, animations);
    auto* rays = dynamic_cast<ui::RotateAnimationGUI*>(animations[0].Get());
    ASSERT_NE(rays, nullptr);
    EXPECT_TRUE(rays->IsPlaying());
    auto* confetti = dynamic_cast<ui::ConfettiAnimationGUI*>(animations[1].Get());
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->Pool().empty());
    for (int i = 0; i < 60 * 3; ++i) session.Frame();
    EXPECT_FALSE(rays->IsPlaying()) << "the timed popup stops its animations at its end";
    EXPECT_FALSE(hub->_popup->Owner().IsActiveInHierarchy());
    EXPECT_TRUE(ui::GameUI::Sequences.empty());
}

// A press answers at once: the control punches its scale and comes back to rest.
TEST(InterfaceExtras, PressedControlPunchesAndSettles) {
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60);
    session.Start();
    session.Frame();
    engine::Button* fight =
        session.Objects().interface.controls[static_cast<int>(app::ControlId::Fight)].Get();
    ASSERT_NE(fight, nullptr);
    engine::Transform& t = fight->GetTransform();
    fight->Click();
    session.Frame();
    EXPECT_GT(t.LocalScale().x, 1.0f);
    for (int i = 0; i < 40; ++i) session.Frame();
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));
}

}  // namespace
