#pragma once
// Placement of a scene object: local position, rotation and scale under a parent.
// Left-handed world: x right, y up, z forward (the track runs along z). Angles in Euler form are
// degrees, applied z, then x, then y. World values are derived and cached until something above
// changes.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"

namespace engine {

class SceneObject;

class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation_; }
    // Inline: a quaternion handed across a call in halves and read back whole stalls the load,
    // and the animator turns every limb every frame.
    void SetLocalRotation(glm::quat q) {
        q = glm::normalize(q);
        if (q == localRotation_) return;
        localRotation_ = q;
        Changed(kMatrix | kRotation, kMatrix | kRotation | kPosition);
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s);
    glm::vec3 LocalEulerAngles() const;  // degrees, each in [0, 360)
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    // Turns so that forward points along dir (no change for a zero vector).
    void SetForward(glm::vec3 dir);
    // Turns so that forward points at a world point, with up as close to `up` as it can be.
    void LookAt(glm::vec3 worldPoint, glm::vec3 up = {0, 1, 0});

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Transform* Child(size_t i) const { return children_[i]; }
    // See SceneObject::SetParent.
    void SetParent(Transform* parent, bool keepWorld = true);

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);
    // Rotation whose forward is dir and whose up leans to `up`.
    static glm::quat LookRotation(glm::vec3 dir, glm::vec3 up = {0, 1, 0});

private:
    friend class SceneObject;
    friend class Scene;
    // Derived world values, each cached on its own: a reader of one does not pay for the others.
    // A stale bit set on a transform is set on everything below it (but for kInverse). A
    // transform also keeps the bits it knows to be set on everything below it, so marking a
    // subtree nobody read since the last marking stops at its top (a warrior's meshes, which
    // only the renderer reads).
    enum Stale : uint8_t {
        kMatrix = 1,    // world_
        kRotation = 2,  // worldRotation_
        kPosition = 4,  // worldPosition_
        kScale = 8,     // lossyScale_
        kInverse = 16,  // inverse_, stale whenever world_ is
        kAll = 31,
    };
    // This transform's own values in `own` went stale, and everything below it for `below`.
    void Changed(uint8_t own, uint8_t below);
    // Const: they touch the caches alone.
    void MarkStale(uint8_t bits) const;
    void MarkBelow(uint8_t bits) const;
    // Own values in `bits` were worked out: the parent no longer knows them stale below it.
    void Fresh(uint8_t bits) const;
    static uint8_t WithInverse(uint8_t bits);

    // Children that may hold a fresh value, each once, in no order: a marking passes over the
    // rest, which are stale through and through (a warrior's limbs that only the renderer
    // reads). A child joins when it works a value out and leaves when marked stale in full or
    // unlinked.
    void JoinFreshChildren() const;
    void LeaveFreshChildren();

    // What every change and every marking reads comes first, to share the first cache lines.
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    mutable std::vector<const Transform*> freshChildren_;
    mutable uint8_t stale_ = kAll;
    mutable uint8_t staleBelow_ = 0;        // set on every transform below (kInverse never counts)
    mutable bool inFreshChildren_ = false;  // of the parent
    std::vector<Transform*> children_;      // in scene order; owned through their scene objects
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localPosition_{0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    mutable glm::vec3 worldPosition_{0, 0, 0};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::mat4 world_{1};
    mutable glm::vec3 lossyScale_{1, 1, 1};
    mutable glm::mat4 inverse_{1};
};

}  // namespace engine
