/*
 * Projects a world point through the main camera, then carries the screen position into the
 * reference's local space.
 */
#include "ui/interface_point.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"

namespace ui {

std::optional<glm::vec2> WorldToInterfacePoint(engine::Scene& scene, glm::vec3 world,
                                               const engine::Transform& reference) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreen(world);
    // Screen depth is replaced by 0, so it cannot skew the local x and y.
    const glm::vec3 local = reference.InverseTransformPoint({screen.x, screen.y, 0});
    return glm::vec2(local.x, local.y);
}

}  // namespace ui
