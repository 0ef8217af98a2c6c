#pragma once
// The three tutorial hints on the main screen: the first a label, the other two a tapping
// finger with its label.

#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "ui/game_ui.hpp"

namespace app {

void BuildTutorials(engine::Scene& scene, engine::SceneObject& main, const TutorialsData& data,
                    ui::GameUI& hub, InterfaceObjects& built);

}  // namespace app
