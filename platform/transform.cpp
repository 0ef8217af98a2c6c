/*
 * Keeps position, rotation and scale relative to the parent and derives the world values lazily.
 * Local setters store a value and mark the caches dirty down the tree; the next read rebuilds
 * them, asking the parent first. World setters convert into the parent's space and go through the
 * local setters, so invalidation has one path. The matrix and world rotation share one flag, while
 * the accumulated scale has its own because moving or turning leaves it unchanged.
 */
#include "platform/transform.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene_object.hpp"

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle such as -1e-6 plus 360 rounds to exactly 360 in float, which this
    // brings back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Roll about z applies first, then pitch about x, then yaw about y. QuatToEuler must extract
    // in the same order for the angles to match.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    float yaw, pitch, roll;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat Transform::LookRotation(glm::vec3 dir, glm::vec3 up) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    dir /= len;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) {
        // Looking straight along up: any perpendicular will do.
        up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    // The left-handed form turns local +z onto dir; it needs dir at unit length and up not
    // parallel to it, as arranged above.
    return glm::quatLookAtLH(dir, up);
}

// Either flag set on a transform means it is set on everything below it.
void Transform::MarkMatrixDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkMatrixDirty();
}

void Transform::MarkScaleDirty() {
    if (scaleDirty_) return;
    scaleDirty_ = true;
    for (Transform* c : children_) c->MarkScaleDirty();
}

void Transform::MarkDirty(bool scaled) {
    // Clearing the flag first gets past the early return in MarkMatrixDirty, so the children are
    // visited even if this transform was already dirty.
    dirty_ = false;
    MarkMatrixDirty();
    if (scaled) {
        scaleDirty_ = false;
        MarkScaleDirty();
    }
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty(false);
}

void Transform::SetLocalRotation(glm::quat q) {
    // A quaternion off unit length would distort the matrix built from it.
    localRotation_ = glm::normalize(q);
    MarkDirty(false);
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty(true);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            // Must follow the parent's LocalToWorld() call, which brings the parent's
            // worldRotation_ up to date.
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    LocalToWorld();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
    if (scaleDirty_) {
        // Multiplies axis by axis and ignores rotation: (2, 1, 1) under a parent of (3, 1, 1)
        // gives (6, 1, 1) however the child is turned.
        lossyScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        scaleDirty_ = false;
    }
    return lossyScale_;
}

void Transform::SetForward(glm::vec3 dir) {
    // A near-zero vector keeps the current rotation, whereas LookRotation would return identity.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir));
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 up) {
    const glm::vec3 dir = worldPoint - Position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    owner_->SetParent(parent ? &parent->Owner() : nullptr, keepWorld);
}

}  // namespace engine
