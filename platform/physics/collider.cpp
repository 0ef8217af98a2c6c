/*
 * Ties a collider to its scene's physics world and records changes for it. OnCreate joins the
 * world, and OnDestroyed or the destructor leaves it. Setters that alter the shape or filter only
 * raise a dirty flag.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/scene.hpp"
#include "platform/physics/detail/bare_trigger.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace engine {

Collider::Collider() = default;

// The physics state keeps its initial values, so the copy has no world and starts dirty.
Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      baseY_(other.baseY_),
      height_(other.height_),
      friction_(other.friction_),
      trigger_(other.trigger_),
      enabled_(other.enabled_),
      filter_(other.filter_) {}

Collider::~Collider() {
    // Null for a collider that never joined a world, such as a fresh copy.
    if (world_) world_->Remove(*this);
}

void Collider::OnCreate() {
    GetScene().Physics().Add(*this);
}

void Collider::OnDestroyed() {
    if (world_) world_->Remove(*this);
}

void Collider::SetCenter(glm::vec2 xz) {
    center_ = xz;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFilter(CollisionFilter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    // A flag of its own, so a new filter does not mark the shape for rebuilding.
    filterDirty_ = true;
}

Bounds3 Collider::Bounds() const {
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::vec3 scale = t.LossyScale();
    const float angle = PlaneAngle(t.Rotation());
    // The offset is scaled first and then turned with the heading.
    const glm::vec2 c = ToPlane(origin) + RotatePlane(center_ * glm::vec2(scale.x, scale.z), angle);
    const glm::vec2 h = PlaneHalfExtents(scale, angle);
    float y0 = origin.y + baseY_ * scale.y;
    float y1 = origin.y + (baseY_ + height_) * scale.y;
    // A negative y scale turns the prism over: origin 5, base 0, height 2 and scale -1 give 5 and
    // 3, swapped to 3 and 5.
    if (y0 > y1) std::swap(y0, y1);
    return {{c.x - h.x, y0, c.y - h.y}, {c.x + h.x, y1, c.y + h.y}};
}

}  // namespace engine
