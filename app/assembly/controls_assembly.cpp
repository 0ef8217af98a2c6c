/*
 * Turns the control data into buttons and builds the joystick. One loop takes the control ids in
 * order, places each on the screen that ScreenOf picks, and adds the image, tint, press punch and
 * whatever extras that id or screen calls for. The button goes into the shared interface objects
 * and its object into the returned array, both indexed by control id, so later steps can find
 * either. No game action is bound here: WireControls does that once there is a manager.
 */
#include "app/assembly/controls_assembly.hpp"

#include <string>

#include "app/assembly/button_tint.hpp"
#include "app/assembly/interface_elements.hpp"
#include "app/assembly/main_screen_assembly.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "ui/press_guard.hpp"
#include "ui/refused_press.hpp"
#include "ui/scale_punch.hpp"
#include "utils/joy_movement.hpp"

namespace app {
namespace {

constexpr float kPressPunch = 0.12f;  // scale added at the peak of a pressed control's punch

// BuildControls compares the address of the result with the three screens, so this must return the
// very object held in `screens`. An id without a case of its own lands on the main screen.
engine::SceneObject& ScreenOf(ControlId id, const InterfaceScreens& screens) {
    switch (id) {
        case ControlId::Retry:
            return screens.lose;
        case ControlId::Continue:
            return screens.win;
        default:
            return screens.main;
    }
}

// The speaker fills the control inside a margin; the sound board swaps its picture.
engine::InterfaceImage& AddSpeaker(engine::Scene& scene, engine::SceneObject& control,
                                   const RectData& rect) {
    // With stretched anchors the size is added to the parent's, so a negative one shrinks the
    // picture: a fixed control 100 wide gives -30, a speaker 70 wide with 15 free on either side.
    RectData inset = kFullScreen;
    inset.size = -0.3f * rect.size;
    auto& icon = Element(scene, "Icon", control, inset).AddComponent<engine::InterfaceImage>();
    icon.SetPicture(engine::PictureId::Speaker);
    icon.SetTakesInput(false);
    return icon;
}

}  // namespace

ControlObjects BuildControls(engine::Scene& scene, const InterfaceData& ui,
                             const InterfaceScreens& screens, ui::TopBand& band,
                             InterfaceObjects& built) {
    ControlObjects objects{};
    for (int i = 0; i < kControlCount; ++i) {
        // The cast relies on the ids running from 0 without gaps, in the same order as
        // `ui.controls`.
        const ControlId id = static_cast<ControlId>(i);
        const ControlData& c = ui.controls[i];
        engine::SceneObject& parent = ScreenOf(id, screens);
        engine::SceneObject& o =
            Element(scene, std::string("Control.") + ControlKey(id), parent, c.rect);
        auto& image = o.AddComponent<engine::InterfaceImage>();
        image.SetColor(c.color);
        image.SetOutline({0, 0, 0, 0.35f}, 6);
        auto& button = o.AddComponent<engine::Button>();
        auto& tint = o.AddComponent<ButtonTint>();
        tint.button = button;
        tint.image = image;
        tint.usable = c.color;
        tint.unusable = c.disabledColor;
        if (!c.label.text.text.empty()) Label(scene, "Label", o, c.label);
        // Every press answers at once with a short punch of the control, whatever it does.
        auto& punch = o.AddComponent<ui::ScalePunch>();
        punch._punchForce = kPressPunch;
        button.AddListener(&punch, &ui::ScalePunch::PunchScale);
        if (id == ControlId::Mute) built.muteIcon = AddSpeaker(scene, o, c.rect);
        // Only main-screen controls explain a refused press. The note starts hidden, and
        // WireRefusals later supplies the reasons for merge and the two upgrades.
        if (&parent == &screens.main && id != ControlId::Mute) {
            auto& refused = o.AddComponent<ui::RefusedPress>();
            refused._button = button;
            engine::TextLabel& note = Label(scene, "RefusalNote", o, ui.refusal.note);
            note.Owner().SetActive(false);
            refused._note = note;
        }
        // The delay belongs to the screen, not to the control; at zero or below, the control gets
        // neither guard nor fade group.
        const float pressDelay = &parent == &screens.win    ? ui.winWindow.pressDelay
                                 : &parent == &screens.lose ? ui.looseWindow.pressDelay
                                                            : ui.mainScreen.pressDelay;
        if (pressDelay > 0) {
            auto& guard = o.AddComponent<ui::PressGuard>();
            guard._delay = pressDelay;
            guard._group = o.AddComponent<engine::FadeGroup>();
        }
        built.controls[i] = button;
        objects[i] = &o;
        if (&parent == &screens.main) AddToBand(band, o, c.rect);
    }
    return objects;
}

void BuildJoystick(engine::Scene& scene, engine::SceneObject& canvas, const JoystickData& data,
                   InterfaceObjects& built) {
    engine::SceneObject& area = Element(scene, "Joystick", canvas, kFullScreen);
    RectData baseRect = data.base.rect;
    // The anchors in the data are overridden, so its position counts from the middle of the area.
    baseRect.anchorMin = baseRect.anchorMax = {0.5f, 0.5f};  // anchored at the area's origin
    engine::SceneObject& base = Element(scene, "Base", area, baseRect);
    AddPicture(base, data.base).SetTakesInput(false);
    RectData knobRect = data.knob.rect;
    knobRect.anchorMin = knobRect.anchorMax = {0.5f, 0.5f};
    // As a child of the base, the knob is placed relative to it and is hidden along with it.
    engine::SceneObject& knob = Element(scene, "Knob", base, knobRect);
    AddPicture(knob, data.knob).SetTakesInput(false);
    auto& joy = area.AddComponent<utils::JoyMovement>();
    joy._joystick = base.GetComponent<engine::InterfaceRect>();
    joy._center = knob.GetComponent<engine::InterfaceRect>();
    joy._maxValue = data.maxValue;
    // Only the base is switched off; the movement component sits on the area, which stays active.
    base.SetActive(false);
    built.joystick = joy;
}

}  // namespace app
