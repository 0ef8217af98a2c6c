#pragma once
// The controls: each on the screen it serves (retry on the lose window, continue on the win
// window, the rest on the main screen), and the joystick over the whole canvas.

#include <array>

#include "app/assembly/interface_assembly.hpp"
#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "ui/top_band.hpp"

namespace app {

// The controls' objects by ControlId.
using ControlObjects = std::array<engine::SceneObject*, kControlCount>;

struct InterfaceScreens {
    engine::SceneObject& main;
    engine::SceneObject& win;
    engine::SceneObject& lose;
};

ControlObjects BuildControls(engine::Scene& scene, const InterfaceData& ui,
                             const InterfaceScreens& screens, ui::TopBand& band,
                             InterfaceObjects& built);

// The joystick covers the screen so the base lands where any hold begins; its pictures take
// no input, so holds still reach the play field and the controls.
void BuildJoystick(engine::Scene& scene, engine::SceneObject& canvas, const JoystickData& data,
                   InterfaceObjects& built);

}  // namespace app
