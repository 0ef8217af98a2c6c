#pragma once
// The popup the hub shows over every screen (tint, panel, text, icon, button) with its
// celebrations: rays turning behind the panel and confetti over it.

#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "ui/confetti_animation_gui.hpp"
#include "ui/game_ui.hpp"

namespace app {

void BuildPopup(engine::Scene& scene, engine::SceneObject& canvas, const PopupData& data,
                ui::GameUI& hub, InterfaceObjects& built);

// A confetti burst over `parent`, transparent until it plays.
ui::ConfettiAnimationGUI& BuildConfetti(engine::Scene& scene, engine::SceneObject& parent,
                                        const PopupConfettiData& data);

}  // namespace app
