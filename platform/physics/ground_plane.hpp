#pragma once
// The physics runs in the ground plane: world (x, z) is Box2D (x, y); height stays with the
// transform. A Box2D angle turns the body's local x toward its local y, so with forward (world z)
// on local y a yaw of +90 degrees (forward along +x) is a Box2D angle of -pi/2.

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::vec2 ToPlane(glm::vec3 world) {
    return {world.x, world.z};
}

// Where a body stands in the plane: position (world x, z) and Box2D angle (radians).
struct PlanePose {
    glm::vec2 position{0, 0};
    float angle = 0;
    friend bool operator==(const PlanePose&, const PlanePose&) = default;
};

// Box2D angle (radians) of a rotation's heading in the plane; 0 when it looks straight up/down.
inline float PlaneAngle(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (forward.x == 0 && forward.z == 0) return 0;
    return std::atan2(-forward.x, forward.z);
}

// A plane vector (body space) turned by a Box2D angle.
inline glm::vec2 RotatePlane(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace engine
