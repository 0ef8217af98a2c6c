/*
 * Keeps a body's settings and passes them to the physics world, which owns the Box2D body. Setters
 * mostly record a value and raise a dirty flag that PhysicsWorld::Step applies; only SetVelocity
 * writes to Box2D at once. OnCreate joins the world, and OnDestroyed or the destructor leaves it.
 */
#include "platform/physics/rigid_body.hpp"

#include <cassert>

#include <box2d/box2d.h>

#include "platform/core/scene.hpp"
#include "platform/physics/detail/box2d_units.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      kinematic_(other.kinematic_),
      mass_(other.mass_),
      linearDamping_(other.linearDamping_),
      fixedRotation_(other.fixedRotation_) {}

RigidBody::~RigidBody() {
    if (world_) world_->Remove(*this);
}

void RigidBody::OnCreate() {
    GetScene().Physics().Add(*this);
}

void RigidBody::OnDestroyed() {
    if (!world_) return;
    // Remove nulls world_, so Rebuild needs this reference; the destructor then skips a second
    // Remove.
    PhysicsWorld& world = *world_;
    world.Remove(*this);
    // Colliders that moved with this body now stand on their own.
    world.Rebuild(Owner());
}

glm::vec3 RigidBody::Position() const {
    const glm::vec3 p = GetTransform().Position();
    if (!body_) return p;
    const glm::vec2 b = box2d::ToMetres(body_->GetPosition());
    // The plane's second axis is world z.
    return {b.x, p.y, b.y};
}

bool RigidBody::IsResting() const {
    return body_ && body_->IsEnabled() && !body_->IsAwake();
}

glm::vec3 RigidBody::Velocity() const {
    if (body_ && !settingsDirty_) {
        const glm::vec2 v = box2d::ToMetres(body_->GetLinearVelocity());
        return {v.x, 0, v.y};
    }
    return {velocity_.x, 0, velocity_.y};
}

void RigidBody::SetVelocity(glm::vec3 v) {
    // Kept even without a dynamic body: CreateBody and ApplySettings start one from it.
    velocity_ = {v.x, v.z};
    if (body_ && !kinematic_ && body_->GetType() == b2_dynamicBody)
        body_->SetLinearVelocity(box2d::ToUnits(velocity_));
}

void RigidBody::AddAcceleration(glm::vec3 a) {
    // Calls add up until PlaceBodies applies the sum and clears it: 2 and 3 with dt 0.1 add 0.5
    // m/s.
    acceleration_ += glm::vec2(a.x, a.z);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = {0, 0};  // a body let go starts at rest unless told otherwise
    settingsDirty_ = true;
}

void RigidBody::SetMass(float kg) {
    assert(kg > 0);
    mass_ = kg;
    massDirty_ = true;
}

void RigidBody::SetLinearDamping(float damping) {
    assert(damping >= 0);
    linearDamping_ = damping;
    settingsDirty_ = true;
}

void RigidBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    settingsDirty_ = true;
}

}  // namespace engine
