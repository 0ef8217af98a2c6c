/*
 * Turns a local box size into a Box2D polygon and into plane extents for the bounds, both through
 * ScaledHalf so that they agree on the scaled size.
 */
#include "platform/physics/box_collider.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/detail/box2d_units.hpp"

namespace engine {
namespace {

// Shapes scaled to nothing (an object popping in from zero scale) keep a sliver Box2D can handle
// (metres).
constexpr float kMinHalf = 0.005f;

// The plane's second axis is world z, hence scale.z. The absolute value keeps a mirrored object's
// extents positive: size 2 at scale -3 gives 3.
glm::vec2 ScaledHalf(glm::vec2 size, glm::vec3 scale) {
    return glm::max(size * 0.5f * glm::abs(glm::vec2(scale.x, scale.z)), glm::vec2(kMinHalf));
}

}  // namespace

void BoxCollider::SetSize(glm::vec2 xz) {
    assert(xz.x > 0 && xz.y > 0);
    size_ = xz;
    ShapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape(glm::vec3 scale) const {
    const glm::vec2 half = ScaledHalf(size_, scale);
    auto shape = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half extents. The angle is zero because the shape is in body space.
    shape->SetAsBox(box2d::ToUnits(half.x), box2d::ToUnits(half.y),
                    box2d::ToUnits(Center() * glm::vec2(scale.x, scale.z)), 0);
    return shape;
}

glm::vec2 BoxCollider::PlaneHalfExtents(glm::vec3 scale, float angle) const {
    const glm::vec2 half = ScaledHalf(size_, scale);
    const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    // Half size of the upright box enclosing the turned one: 2 by 1 at 90 degrees becomes 1 by 2.
    return {c * half.x + s * half.y, s * half.x + c * half.y};
}

}  // namespace engine
