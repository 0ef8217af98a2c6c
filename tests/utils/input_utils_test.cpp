/*
 * Checks the pointer helpers and the on-screen joystick by feeding a made-up pointer device and
 * stepping the scene one frame at a time. Frame writes the held flag, the pointer position and the
 * touch list, then steps, and the helpers' static functions are read afterwards. Axis and CanMove
 * are static too, so the joystick test sets CanMove itself before its first frame.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "utils/canvas_utils.hpp"
#include "utils/joy_movement.hpp"
#include "utils/touch_utils.hpp"

namespace {

// A 1080 x 1920 screen (canvas scale 1) with a 200 x 100 button centred at (540, 300).
class InputUtilsFixture : public ::testing::Test {
protected:
    InputUtilsFixture() {
        canvas = &scene.CreateObject("canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& button = scene.CreateObject("button", canvas);
        auto& rect = button.AddComponent<engine::InterfaceRect>();
        // Both anchors at the canvas corner make the anchored position a plain screen position;
        // the button covers x 440 to 640 and y 250 to 350.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({540, 300});
        button.AddComponent<engine::InterfaceImage>();
        button.AddComponent<engine::Button>();
        scene.Start();
    }

    void Frame(bool held, glm::vec2 pointer, std::vector<engine::Touch> touches = {}) {
        // Replaces the whole device state, so touches from an earlier frame do not linger.
        scene.PointerDevice() = {held, pointer, std::move(touches)};
        scene.Step(1.0f / 60.0f);
    }

    engine::Scene scene;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(InputUtilsFixture, PointerOverUiByMouseOrAnyTouch) {
    const glm::vec2 onButton{540, 300}, onField{540, 1200};
    struct Case {
        const char* what;
        glm::vec2 mouse;
        std::vector<engine::Touch> touches;
        bool over;
    };
    const Case cases[] = {
        {"mouse over the button", onButton, {}, true},
        {"mouse on the field", onField, {}, false},
        {"second finger over the button", onField, {{0, onField}, {1, onButton}}, true},
        {"both fingers on the field",
         onField,
         {{0, onField}, {1, onField + glm::vec2(10, 0)}},
         false},
    };
    for (const Case& c : cases) {
        // The pointer is not held: hovering is enough.
        Frame(false, c.mouse, c.touches);
        EXPECT_EQ(utils::CanvasUtils::IsPointerOverUI(), c.over) << c.what;
    }
}

TEST_F(InputUtilsFixture, LastTouchIsTheHeldPrimaryPointerOnly) {
    // Finger 3 touches while the primary pointer is up, so a result here could only come from the
    // list.
    Frame(false, {10, 20}, {{3, {5, 5}}});
    EXPECT_FALSE(utils::TouchUtils::GetLastTouch()) << "the touch list is not consulted";
    Frame(true, {10, 20});
    auto touch = utils::TouchUtils::GetLastTouch();
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->position, glm::vec2(10, 20));
    EXPECT_EQ(touch->fingerId, 0);
}

TEST_F(InputUtilsFixture, JoystickClampsEachAxisToASquare) {
    auto& joyObject = scene.CreateObject("joystick", canvas);
    joyObject.AddComponent<engine::InterfaceRect>().SetAnchors({0, 0}, {0, 0});
    auto& baseObject = scene.CreateObject("base", &joyObject);
    auto& base = baseObject.AddComponent<engine::InterfaceRect>();
    base.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});  // anchored at the joystick's own origin
    auto& knob = scene.CreateObject("knob", &baseObject).AddComponent<engine::InterfaceRect>();
    knob.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& joy = joyObject.AddComponent<utils::JoyMovement>();
    joy._joystick = &base;
    joy._center = &knob;
    joy._maxValue = 50;
    utils::JoyMovement::CanMove = true;

    Frame(true, {300, 700});  // the hold begins: the base goes there
    EXPECT_TRUE(baseObject.IsActiveInHierarchy());
    const glm::vec3 origin = base.GetTransform().Position();
    EXPECT_NEAR(origin.x, 300, 1e-3);
    EXPECT_NEAR(origin.y, 700, 1e-3);

    // Each axis is clamped on its own: 150 becomes 50 and 25 stays 25. Scaling the vector to
    // length 50 would give about (49.3, 8.2) instead.
    Frame(true, {300 + 150, 700 + 25});  // 3 x max right, half max up
    EXPECT_NEAR(utils::JoyMovement::Axis.x, 50, 1e-3);
    EXPECT_NEAR(utils::JoyMovement::Axis.y, 25, 1e-3);
    EXPECT_NEAR(knob.AnchoredPosition().x, 50, 1e-3);

    // Switching movement off in mid-hold hides the joystick and clears the axis, so readers of
    // Axis do not go on with an old value.
    utils::JoyMovement::CanMove = false;
    Frame(true, {300, 700});
    EXPECT_FALSE(baseObject.IsActiveInHierarchy());
    EXPECT_EQ(utils::JoyMovement::Axis, glm::vec2(0, 0));
    utils::JoyMovement::CanMove = true;
    // The pointer never went up, yet the hold counts as new because movement was off in between.
    Frame(true, {800, 200});  // a new hold re-places the base
    EXPECT_NEAR(base.GetTransform().Position().x, 800, 1e-3);
    Frame(false, {800, 200});
    EXPECT_FALSE(baseObject.IsActiveInHierarchy());
}

}  // namespace
