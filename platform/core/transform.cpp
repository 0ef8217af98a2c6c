#include "platform/core/transform.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/scene_object.hpp"

namespace engine {
namespace {

// Every matrix here places, turns and scales, so its last row is 0 0 0 1; the products leave
// that row out of their sums.
glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0), glm::vec4(r[1] * scale.y, 0),
                     glm::vec4(r[2] * scale.z, 0), glm::vec4(position, 1));
}

glm::vec4 PlacedPoint(const glm::mat4& m, glm::vec3 p) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}

glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int i = 0; i < 3; ++i) {
        m[i] = a[0] * b[i].x + a[1] * b[i].y + a[2] * b[i].z;
        m[i].w = 0;
    }
    m[3] = PlacedPoint(a, glm::vec3(b[3]));
    return m;
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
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
    return glm::quatLookAtLH(dir, up);
}

// The inverse goes stale with the matrix; it alone may be fresh below a stale one (it is worked
// out from the transform's own matrix), so it is never what stops the marking.
uint8_t Transform::WithInverse(uint8_t bits) {
    return bits & kMatrix ? bits | kInverse : bits;
}

void Transform::MarkStale(uint8_t bits) const {
    const uint8_t fresh = bits & ~stale_;  // bits already set are set below too
    if (!fresh) return;
    stale_ |= WithInverse(fresh);
    MarkBelow(fresh);
}

void Transform::MarkBelow(uint8_t bits) const {
    const uint8_t fresh = bits & ~staleBelow_;
    if (!fresh) return;
    staleBelow_ |= fresh;
    constexpr uint8_t kMarked = kMatrix | kRotation | kPosition | kScale;
    for (size_t i = 0; i < freshChildren_.size();) {
        const Transform* c = freshChildren_[i];
        c->MarkStale(fresh);
        if ((c->stale_ & kMarked) != kMarked) {
            ++i;
            continue;
        }
        c->inFreshChildren_ = false;
        freshChildren_[i] = freshChildren_.back();
        freshChildren_.pop_back();
    }
}

void Transform::JoinFreshChildren() const {
    if (inFreshChildren_ || !parent_) return;
    inFreshChildren_ = true;
    parent_->freshChildren_.push_back(this);
}

void Transform::LeaveFreshChildren() {
    if (!inFreshChildren_) return;
    inFreshChildren_ = false;
    std::erase(parent_->freshChildren_, this);
}

void Transform::Changed(uint8_t own, uint8_t below) {
    stale_ |= WithInverse(own);
    MarkBelow(below);
}

// Working out a value needs the parent's fresh first, so the parent has already told its own
// parent: only the nearest one needs telling.
void Transform::Fresh(uint8_t bits) const {
    stale_ &= ~bits;
    if (!parent_) return;
    parent_->staleBelow_ &= ~bits;
    JoinFreshChildren();
}

// A transform's own world position does not depend on its own rotation and scale. Setting the
// value it has changes nothing below it (a warrior facing the same enemy frame after frame).
void Transform::SetLocalPosition(glm::vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed(kMatrix | kPosition, kMatrix | kPosition);
}

void Transform::SetLocalScale(glm::vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed(kMatrix | kScale, kMatrix | kScale | kPosition);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (stale_ & kMatrix) {
        const glm::mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? AffineProduct(parent_->LocalToWorld(), local) : local;
        worldPosition_ = glm::vec3(world_[3]);
        Fresh(kMatrix | kPosition);
    }
    return world_;
}

glm::mat4 Transform::WorldToLocal() const {
    if (stale_ & kInverse) {
        inverse_ = glm::inverse(LocalToWorld());
        stale_ &= ~kInverse;  // never marked from above
    }
    return inverse_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

// The last column of the world matrix, worked out alone as LocalToWorld works it out.
glm::vec3 Transform::Position() const {
    if (!(stale_ & kPosition)) return worldPosition_;
    worldPosition_ =
        parent_ ? glm::vec3(PlacedPoint(parent_->LocalToWorld(), localPosition_)) : localPosition_;
    Fresh(kPosition);
    return worldPosition_;
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    if (stale_ & kRotation) {
        worldRotation_ =
            parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
        Fresh(kRotation);
    }
    return worldRotation_;
}

void Transform::SetRotation(glm::quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
    if (stale_ & kScale) {
        lossyScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        Fresh(kScale);
    }
    return lossyScale_;
}

void Transform::SetForward(glm::vec3 dir) {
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
