#pragma once
// The interface from the scene data: a canvas with the interface hub, the three screens (main,
// win, lose), the six controls, the counters, the level label, the cash icon and the
// full-crowd marker. Controls are wired to the game manager afterwards (WireControls), since
// the manager is made last.

#include <string>
#include <utility>
#include <vector>

#include "app/scene_file/scene_data.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/text_label.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"
#include "ui/abstract_animation_gui.hpp"
#include "ui/damage_numbers.hpp"
#include "ui/game_ui.hpp"
#include "ui/loose_screen.hpp"
#include "ui/win_screen.hpp"
#include "utils/joy_movement.hpp"

namespace game {
class GameManager;
}

namespace app {

struct InterfaceObjects {
    engine::Ref<engine::SceneObject> root;  // carries the canvas and the hub
    engine::Ref<ui::GameUI> hub;
    engine::Ref<engine::SceneObject> mainScreen;
    engine::Ref<engine::SceneObject> winWindow;
    engine::Ref<engine::SceneObject> looseWindow;
    engine::Ref<engine::Button> controls[kControlCount];
    std::vector<std::pair<std::string, engine::Ref<engine::TextLabel>>> counters;  // by key
    engine::Ref<engine::TextLabel> levelLabel;
    engine::Ref<engine::SceneObject> bucksIcon;
    engine::Ref<engine::SceneObject> maxMarker;
    engine::Ref<tutorials::Tutorial2> tutorial2;
    engine::Ref<tutorials::Tutorial3> tutorial3;
    // The popup's celebrations (rays, confetti), for callers of GameUI::ShowPopup.
    std::vector<engine::Ref<ui::AbstractAnimationGUI>> popupAnimations;
    engine::Ref<ui::WinScreen> winScreen;
    engine::Ref<ui::LooseScreen> looseScreen;
    engine::Ref<utils::JoyMovement> joystick;
    engine::Ref<engine::InterfaceImage> muteIcon;  // the speaker on the mute control
    engine::Ref<ui::DamageNumbers> damageNumbers;  // on the root, its numbers under it
};

InterfaceObjects BuildInterface(engine::Scene& scene, const SceneData& data);

// Binds the controls to the game manager: fight, merge, retry and continue call its actions;
// the merge control becomes its merge button.
void WireControls(const InterfaceObjects& ui, const InterfaceData& data,
                  game::GameManager& manager);

}  // namespace app
