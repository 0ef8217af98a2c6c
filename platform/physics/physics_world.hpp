#pragma once
// Module physics (platform/physics/): the physics world over Box2D, rigid bodies and colliders on
// the ground plane; the trigger-overlap system, Box2D units and bare triggers are in detail/ (the
// only place that reaches into Box2D's internals). May include: core/, tween/, input/.
//
// Physics in the ground plane over Box2D: rigid bodies that walk and push each other, and trigger
// volumes that report when they enter another collider.
//
// One physics step (Step), run by the scene after the physics-step hooks:
//   1. bodies and colliders catch up with the scene: new, hidden and shown ones, changed settings
//      and layers, transforms moved from outside (carried), kinematic ones sent to their
//      transforms;
//   2. the Box2D world steps (trigger volumes no rigid body carries are not in it); bodies that
//      stand still touching nothing, and groups of touching bodies that have settled, rest
//      through it (see RestIdleBodies);
//   3. dynamic bodies write their positions back to their transforms;
//   4. trigger volumes are tested against what they overlap (bare ones put where their
//      transforms are now, so a weapon is tested where it is drawn); pairs that began to overlap
//      are kept for DispatchTriggers, which the scene runs next.
// Nothing from the game runs while Box2D is stepping, so hooks may change anything.
//
// Triggers are tested by the world's trigger system (detail/trigger_system.hpp) rather than
// through Box2D's sensor contacts: Box2D only makes contacts where one side is dynamic, and a
// weapon (kinematic) must also enter a kinematic target.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/trigger_search.hpp"

class b2World;
class b2Body;

namespace engine {

class Collider;
class RigidBody;
class Scene;
class SceneObject;
class TouchRules;
class TriggerSystem;
namespace box2d {
class BroadPhaseWatch;
}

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

    // How triggers find what they overlap after a step: by themselves (one query of Box2D's tree
    // each while they are few, one grid over every shape once they are many), or always one way
    // (the two find the same entries in the same order; tests compare them).
    using TriggerSearch = engine::TriggerSearch;
    void SetTriggerSearch(TriggerSearch search);

    // Bodies alive, a bare trigger volume counting as one (for leak checks).
    int BodyCount() const;
    // Pairs of a trigger and what it overlapped after the last step (for memory checks).
    size_t TriggerPairCount() const;
    // Counts the shapes Box2D's broad phase took out of its tree and put back in each step (for
    // benchmarks; costs a walk of the tree a step while on): of the last step, and of all shapes.
    void WatchBroadPhase(bool on);
    int BroadPhaseReinserts() const { return reinserts_; }
    int BroadPhaseShapes() const { return watchedShapes_; }

private:
    friend class RigidBody;
    friend class Collider;
    class Filter;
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
    bool IsIdle(const RigidBody& rb) const;
    void WriteBack();

    void CreateBody(RigidBody& rb);
    void ApplySettings(RigidBody& rb);
    void ApplyMass(RigidBody& rb);
    void DropShape(Collider& c);
    void BuildShape(Collider& c);
    bool ShouldTouch(const Collider& a, const Collider& b) const;

    Scene* scene_;
    std::unique_ptr<TouchRules> touch_;
    std::unique_ptr<Filter> filter_;  // before world_: the world refers to it
    std::unique_ptr<b2World> world_;
    glm::vec3 gravity_{0, -9.81f, 0};
    bool refilter_ = false;
    bool sweptPairs_ = false;  // this step: a kinematic body has a solid shape (see Step)
    int velocityIterations_ = 8;
    int positionIterations_ = 3;

    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;

    std::unique_ptr<TriggerSystem> triggers_;  // after world_ and colliders_, which it reads
    int bareCount_ = 0;                        // bare triggers in the world now
    uint64_t joins_ = 0;  // colliders that ever joined: each one's Collider::joined_
    std::unique_ptr<box2d::BroadPhaseWatch> watch_;  // only while WatchBroadPhase is on
    int reinserts_ = 0;
    int watchedShapes_ = 0;
};

}  // namespace engine
