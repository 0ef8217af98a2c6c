#pragma once
// Where a warrior stands on the screen, in pixels of the 1080 x 1920 reference screen with the
// origin at the top left: the layout's own units, whatever the window's size, so a test can hold
// fights inside the band between the top labels and the controls.

#include <glm/vec2.hpp>

#include "platform/render/camera.hpp"

namespace game {
class Unit;
}

namespace app {

struct WarriorOnScreen {
    glm::vec2 feet{};  // x from the left, y from the top
    float height = 0;  // feet to helmet top, unhurt; 0 when the warrior is behind the camera
};

WarriorOnScreen PlaceOnScreen(const engine::Camera& camera, const game::Unit& unit);

}  // namespace app
