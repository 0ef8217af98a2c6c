#pragma once
// Physics in the ground plane over Box2D: rigid bodies that walk and push each other, and trigger
// volumes that report when they enter another collider.
//
// One physics step (Step), run by the scene after the physics-step hooks:
//   1. bodies and colliders catch up with the scene: new, hidden and shown ones, changed settings
//      and layers, transforms moved from outside (carried), kinematic ones sent to their
//      transforms;
//   2. the Box2D world steps (trigger volumes no rigid body carries are not in it); bodies that
//      stand still touching nothing rest through it (see IsIdle), which changes no result;
//   3. dynamic bodies write their positions back to their transforms, and bare trigger volumes
//      are put where their transforms are now;
//   4. trigger volumes are tested against what they overlap; pairs that began to overlap are kept
//      for DispatchTriggers, which the scene runs next.
// Nothing from the game runs while Box2D is stepping, so hooks may change anything.
//
// Triggers are tested here rather than through Box2D's sensor contacts: Box2D only makes contacts
// where one side is dynamic, and a weapon (kinematic) must also enter a kinematic target.

#include <compare>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/object.hpp"
#include "platform/ref.hpp"

class b2World;
class b2Body;
class b2DynamicTree;
class b2Shape;
struct b2AABB;
struct b2Transform;

namespace engine {

class Collider;
class RigidBody;
class Scene;
class SceneObject;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Carries moved transforms to their bodies, steps the world, writes dynamic bodies back and
    // finds the trigger entries. dt in seconds.
    void Step(float dt);
    // Delivers the trigger entries found by the last step to both objects' components: by
    // trigger, then by what it touches, each in the order they joined this world (not by id:
    // ids are reused across scenes, so that order would depend on what ran before). A side is
    // skipped once either collider is hidden, disabled or destroyed (also by an earlier hook of
    // the same pass).
    void DispatchTriggers();

    // The scene's gravity (m/s^2) for whoever simulates height; the plane itself has none.
    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(glm::vec3 g) { gravity_ = g; }

    // Whether colliders on these two layers (scene layer indices) touch; all pairs do by default.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    void SetLayersCollide(std::string_view a, std::string_view b, bool collide);

    // Box2D solver iterations per step: more keep a pressed crowd from overlapping, at a cost.
    void SetSolverIterations(int velocity, int position);

    // Bodies alive, a bare trigger volume counting as one (for leak checks).
    int BodyCount() const;

private:
    friend class RigidBody;
    friend class Collider;
    class Filter;
    struct PairKey {
        ObjectId a, b;
        friend bool operator<(const PairKey& l, const PairKey& r) {
            return std::tie(l.a.index, l.a.generation, l.b.index, l.b.generation) <
                   std::tie(r.a.index, r.a.generation, r.b.index, r.b.generation);
        }
        friend bool operator==(const PairKey&, const PairKey&) = default;
    };
    struct Entry {
        Ref<Collider> a, b;
    };

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Colliders on this object and below it are built again (their carrier or group changed).
    void Rebuild(SceneObject& root);

    void SyncBodies();
    void SyncColliders();
    void PlaceBodies(float dt);
    void RestIdleBodies();
    void FindNewContacts();
    bool IsIdle(const RigidBody& rb) const;
    void WriteBack();
    void PlaceBareTrigger(Collider& c);
    void FindTriggerEntries();
    void BoundLayers();
    bool MayTouchAny(const Collider& trigger, const b2AABB& box);
    void TreeBareTriggers();
    void FindEntries(Collider& trigger, const b2Shape& shape, const b2Transform& xf,
                     const b2AABB& box);

    void CreateBody(RigidBody& rb);
    void ApplySettings(RigidBody& rb);
    void ApplyMass(RigidBody& rb);
    void DropShape(Collider& c);
    void BuildShape(Collider& c);
    bool ShouldTouch(const Collider& a, const Collider& b) const;
    bool IsLive(const Collider* c) const;

    Scene* scene_;
    std::unique_ptr<Filter> filter_;  // before world_: the world refers to it
    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> bareTree_;  // bare triggers that may touch one another
    glm::vec3 gravity_{0, -9.81f, 0};
    std::vector<std::vector<char>> collide_;  // [a][b], grown on demand; missing means collide
    bool refilter_ = false;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;

    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;

    std::vector<PairKey> touching_;  // trigger pairs overlapping after the last step, sorted
    std::vector<PairKey> found_;
    std::vector<Entry> entries_;  // entries waiting for DispatchTriggers
    std::vector<Collider*> hits_;
    std::vector<Collider*> bare_;  // bare triggers in the world this step
    int bareCount_ = 0;            // bare triggers in the world now
    std::vector<char> bareLayer_;  // per layer: whether a bare trigger is on it this step
    struct LayerBounds {
        glm::vec2 lower{0}, upper{0};  // Box2D units
        bool any = false;
    };
    std::vector<LayerBounds> layerBounds_;  // per layer: what the tree holds for its shapes
    struct Reach {
        LayerBounds bounds;  // of the layers a trigger on that layer touches
        uint64_t step = 0;   // stepCount_ they were joined at
    };
    std::vector<Reach> reach_;  // per trigger layer
    uint64_t stepCount_ = 0;
    uint64_t joins_ = 0;  // colliders that ever joined: each one's Collider::joined_
};

}  // namespace engine
