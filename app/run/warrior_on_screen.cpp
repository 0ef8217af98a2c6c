/*
 * Projects a warrior's feet and head through one camera matrix onto the reference screen, and
 * takes the vertical distance between the two points as its height.
 */
#include "app/run/warrior_on_screen.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "app/assembly/warrior_look.hpp"
#include "game/units/unit.hpp"
#include "platform/core/transform.hpp"

namespace app {
namespace {

constexpr glm::vec2 kReference{engine::Camera::kReferenceScreen};

// Top-left reference pixels, and the depth in front of the camera.
glm::vec3 Project(const glm::mat4& viewProjection, glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    // At or behind the camera plane the divide by w would blow up or mirror the point, so a depth
    // of -1 marks it as having no place on screen.
    if (clip.w <= 1e-6f) return {0, 0, -1};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up and pixels have y down, hence the flipped sign: ndc (0, 0) gives (540,
    // 960), ndc y = 1 gives row 0.
    return {(ndc.x * 0.5f + 0.5f) * kReference.x, (0.5f - ndc.y * 0.5f) * kReference.y, clip.w};
}

}  // namespace

WarriorOnScreen PlaceOnScreen(const engine::Camera& camera, const game::Unit& unit) {
    // The reference screen's own aspect, not the window's: the figures stay comparable.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.FieldOfView()), kReference.x / kReference.y,
                              camera.NearClip(), camera.FarClip());
    const glm::mat4 viewProjection = projection * camera.ViewMatrix();
    const engine::Transform& t = unit.GetTransform();
    const glm::vec3 feet = Project(viewProjection, t.Position());
    const glm::vec3 head =
        Project(viewProjection, t.Position() + glm::vec3(0, kFigureHeight * t.LossyScale().y, 0));
    WarriorOnScreen placed{{feet.x, feet.y}, 0};
    // Both ends must be in front of the camera; otherwise the height stays 0.
    if (feet.z > 0 && head.z > 0) placed.height = feet.y - head.y;
    return placed;
}

}  // namespace app
