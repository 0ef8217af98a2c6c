#pragma once
// The result windows' entrances. The lose window brings in its crowd, blob, title and retry
// control, and with the control its lines on the loss; the win window turns its rays, bursts
// confetti, says what the level paid and punches its title, star and continue control.

#include "app/assembly/controls_assembly.hpp"
#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"

namespace app {

void BuildLoseWindow(engine::SceneObject& lose, const SceneData& data,
                     const ControlObjects& controls, InterfaceObjects& built);

void BuildWinWindow(engine::Scene& scene, engine::SceneObject& win, const InterfaceData& ui,
                    const ControlObjects& controls, InterfaceObjects& built);

}  // namespace app
