#include "platform/physics/circle_collider.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/detail/box2d_units.hpp"

namespace engine {
namespace {

// Shapes scaled to nothing (an object popping in from zero scale) keep a sliver Box2D can handle
// (metres).
constexpr float kMinRadius = 0.005f;

float ScaledRadius(float radius, glm::vec3 scale) {
    return std::max(radius * std::max(std::abs(scale.x), std::abs(scale.z)), kMinRadius);
}

}  // namespace

void CircleCollider::SetRadius(float radius) {
    assert(radius > 0);
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider::MakeShape(glm::vec3 scale) const {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = box2d::ToUnits(Center() * glm::vec2(scale.x, scale.z));
    shape->m_radius = box2d::ToUnits(ScaledRadius(radius_, scale));
    return shape;
}

glm::vec2 CircleCollider::PlaneHalfExtents(glm::vec3 scale, float /*angle*/) const {
    const float r = ScaledRadius(radius_, scale);
    return {r, r};
}

}  // namespace engine
