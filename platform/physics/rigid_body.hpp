#pragma once
// A body in the ground plane. Dynamic bodies are moved by their velocity and by contacts and
// write their position (x, z) back to the transform after each step; height (y) stays with the
// transform. Kinematic bodies follow their transform (tweens and code move them) and push
// dynamic bodies out of their way. Either kind is carried along when its transform is moved from
// outside (by code, a tween, or a moving parent) before the next step.
//
// Rotation is fixed by default: contacts never turn a warrior; its heading comes from the
// transform and the body's angle follows it.
//
// Settings may change at any time (also inside trigger hooks); they take effect at the next step.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/physics/ground_plane.hpp"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody final : public ComponentOf<RigidBody> {
public:
    RigidBody() = default;
    // Settings only: the copy is not in any physics world and starts at rest.
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    // Where the simulation has the body: its plane position with the transform's height. Equals
    // the transform's position after a step, until something moves the transform.
    glm::vec3 Position() const;

    // Metres per second in the plane; y is always 0 and ignored when set. A kinematic body
    // reports the speed at which it follows its transform; setting it has no effect.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 v);
    // Changes the velocity by a * dt in the next step only, whatever the mass.
    void AddAcceleration(glm::vec3 a);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    float Mass() const { return mass_; }  // kilograms, > 0
    void SetMass(float kg);
    float LinearDamping() const { return linearDamping_; }  // 1/s
    void SetLinearDamping(float damping);
    void SetFixedRotation(bool fixed);
    // Whether the world skips the body for now: it rests until something may move it (for
    // tests and benchmarks; nothing about how it moves depends on asking).
    bool IsResting() const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    bool kinematic_ = false;
    float mass_ = 1;
    float linearDamping_ = 0;
    bool fixedRotation_ = true;
    glm::vec2 velocity_{0};  // while there is no Box2D body yet
    glm::vec2 acceleration_{0};

    // Physics state, owned by the world; never copied.
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;  // index in the world's body list
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;  // colliders whose shapes this body carries
    glm::vec3 synced_{0};               // transform position when last written or carried
    glm::quat rotSeen_{1, 0, 0, 0};
    PlanePose written_;   // body pose at the last write-back or carry
    PlanePose followed_;  // transform pose a following body was last sent to
    bool followPlaced_ = false;
    bool idle_ = false;      // idle (see PhysicsWorld::IsIdle) at the last step
    bool carried_ = false;   // put in place from outside in this step
    bool still_ = false;     // the last step left it exactly where it was
    bool reshaped_ = false;  // its shapes were built or refiltered in this step
    bool settingsDirty_ = true;
    bool massDirty_ = true;
};

}  // namespace engine
