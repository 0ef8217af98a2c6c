#pragma once
// A collision volume: a shape in the ground plane (circle or box, see the derived types) raised
// into an upright prism by a base height and a height, so the game can measure it in 3D.
//
// Where the shape lives in the physics world:
//   - on the RigidBody of the same object, when there is one (the body carries it);
//   - otherwise a solid one is on a body of its own that sweeps after the object's transform every
//     step and pushes what it meets (a pile, a wall), and a trigger stands as a bare shape where
//     the transform is (a weapon on a warrior's hand).
// Colliders under the same rigid body (on its object or below it) never touch each other.
//
// Settings may change at any time (also inside trigger hooks); they take effect at the next
// physics step. Centre, sizes and heights are local values, scaled by the transform.

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/physics/ground_plane.hpp"

class b2Fixture;
class b2Shape;
class b2Body;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct BareTrigger;

// Axis-aligned box in world space.
struct Bounds3 {
    glm::vec3 min{0};
    glm::vec3 max{0};
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// Which colliders meet, beside their layers: two meet only when each one's mask holds a bit of
// the other's category (Box2D's filter rule, for triggers as for solid pairs). By default a
// collider is in category 1 and meets every category. A pair that never meets costs nothing:
// the trigger test does not even look at it.
struct CollisionFilter {
    uint16_t category = 1;
    uint16_t mask = 0xFFFF;
    bool Meets(const CollisionFilter& o) const {
        return (mask & o.category) != 0 && (o.mask & category) != 0;
    }
    friend bool operator==(const CollisionFilter&, const CollisionFilter&) = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape from the object's origin, in the plane (local x, local z).
    glm::vec2 Center() const { return center_; }
    void SetCenter(glm::vec2 xz);
    // The volume spans local y from the base to the base plus Height().
    void SetBaseY(float y) { baseY_ = y; }
    float Height() const { return height_; }
    void SetHeight(float h) { height_ = h; }

    // A trigger reports entries and pushes nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // A disabled collider is out of the world, as if its object were hidden.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    const CollisionFilter& Filter() const { return filter_; }
    void SetFilter(CollisionFilter filter);

    // World-space box around the volume, from the transform as it is now.
    Bounds3 Bounds() const;

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    Collider();
    // Settings only: the copy is not in any physics world.
    Collider(const Collider& other);

    // Changing the shape (from the derived setters) rebuilds it at the next step.
    void ShapeChanged() { dirty_ = true; }
    // The shape in the object's body space, scale applied.
    virtual std::unique_ptr<b2Shape> MakeShape(glm::vec3 scale) const = 0;
    // Half extents in the plane of the shape around its (scaled, turned) centre.
    virtual glm::vec2 PlaneHalfExtents(glm::vec3 scale, float angle) const = 0;

private:
    friend class PhysicsWorld;
    friend class TouchRules;
    friend class TriggerReach;
    friend class TriggerSystem;

    glm::vec2 center_{0, 0};
    float baseY_ = 0;
    float height_ = 1;
    float friction_ = 0;
    bool trigger_ = false;
    bool enabled_ = true;
    CollisionFilter filter_;

    // Physics state, owned by the world; never copied.
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;                    // index in the world's collider list
    uint64_t joined_ = 0;                // the world's join count when it joined: orders entries
    b2Fixture* fixture_ = nullptr;       // null while out of the world
    b2Body* ownBody_ = nullptr;          // a solid one's own body, when no rigid body carries it
    RigidBody* host_ = nullptr;          // the rigid body carrying the shape, when one does
    std::unique_ptr<BareTrigger> bare_;  // a trigger no rigid body carries, while in the world
    ObjectId group_;                     // colliders with the same group never touch
    int layer_ = 0;
    const void* parentSeen_ = nullptr;  // parent transform at the last build
    glm::vec3 scaleSeen_{1};
    PlanePose followed_;  // transform pose a following body was last sent to
    bool followPlaced_ = false;
    bool dirty_ = true;
    bool filterDirty_ = false;  // filter_ not yet given to the fixture
};

}  // namespace engine
