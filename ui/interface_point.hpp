#pragma once
// Where a world point shows on the interface: the main camera's screen point (x, y, 0) in the
// local coordinates of a reference transform under a canvas.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace ui {

// Absent when the scene has no main camera.
std::optional<glm::vec2> WorldToInterfacePoint(engine::Scene& scene, glm::vec3 world,
                                               const engine::Transform& reference);

}  // namespace ui
