#include "app/assembly/result_windows_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "app/assembly/popup_assembly.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/loose_screen.hpp"
#include "ui/rotate_animation_gui.hpp"
#include "ui/scale_punch.hpp"
#include "ui/win_screen.hpp"

namespace app {

void BuildLoseWindow(engine::SceneObject& lose, const SceneData& data,
                     const ControlObjects& controls, InterfaceObjects& built) {
    auto& loose = lose.AddComponent<ui::LooseScreen>();
    loose._crowd = FindChild(lose, "Picture.crowd");
    loose._blob = FindChild(lose, "Picture.blob");
    loose._levelFail = FindChild(lose, "Title");
    loose._retryButton = controls[static_cast<int>(ControlId::Retry)];
    for (const NamedLabelData& line : data.interface.looseWindow.lines) {
        engine::SceneObject* o = FindChild(lose, "Line." + line.name);
        if (!o) continue;
        loose._details.emplace_back(o);
        engine::TextLabel* label = o->GetComponent<engine::TextLabel>();
        if (line.name == "pack") {
            loose._packLine = label;
            loose._packFormat = line.label.text.text;
        } else if (line.name == "crowd") {
            loose._crowdLine = label;
            loose._crowdFormat = line.label.text.text;
        } else if (line.name == "advice") {
            loose._adviceLine = label;
        }
    }
    for (const UnitSettingsData& unit : data.unitCollection.units)
        loose._tierNames.push_back(unit.unitTemplate.name);
    built.looseScreen = loose;
}

void BuildWinWindow(engine::Scene& scene, engine::SceneObject& win, const InterfaceData& ui,
                    const ControlObjects& controls, InterfaceObjects& built) {
    auto& winScreen = win.AddComponent<ui::WinScreen>();
    built.winScreen = winScreen;
    // The rays turn and confetti bursts over the window each time it is shown, as with the
    // popup's celebrations; the line says what the level paid.
    if (engine::SceneObject* rays = FindChild(win, "Picture.rays")) {
        auto& rotate = rays->AddComponent<ui::RotateAnimationGUI>();
        rotate._speed = ui.popup.rays.speed;
        rays->SetActive(false);  // its animation's Play shows it
        winScreen._celebrations.emplace_back(&rotate);
    }
    winScreen._celebrations.emplace_back(&BuildConfetti(scene, win, ui.popup.confetti));
    // The confetti falls behind the window's words and its control: linked again, they come
    // after it and are drawn over it.
    for (engine::SceneObject* front : {FindChild(win, "Title"), FindChild(win, "Line"),
                                       controls[static_cast<int>(ControlId::Continue)]}) {
        if (!front || front->Parent() != &win) continue;
        front->SetParent(nullptr, false);
        front->SetParent(&win, false);
    }
    if (engine::SceneObject* line = FindChild(win, "Line")) {
        winScreen._earnedLine = line->GetComponent<engine::TextLabel>();
        winScreen._earnedFormat = ui.winWindow.line.text.text;
    }
    if (ui.winWindow.punch > 0) {
        for (engine::SceneObject* part : {FindChild(win, "Title"), FindChild(win, "Picture.star"),
                                          controls[static_cast<int>(ControlId::Continue)]}) {
            if (!part) continue;
            // The continue control already punches when pressed: one punch serves both.
            ui::ScalePunch* punch = part->GetComponent<ui::ScalePunch>();
            if (!punch) punch = &part->AddComponent<ui::ScalePunch>();
            punch->_punchForce = ui.winWindow.punch;
            winScreen._scalePunch.emplace_back(*punch);
        }
    }
}

}  // namespace app
