#pragma once
// The physics world's trigger-overlap system (engine internal): after each Box2D step it tests
// every trigger volume against what it overlaps and keeps the pairs that began to overlap, to be
// delivered by Dispatch. Box2D only makes contacts where one side is dynamic, and a weapon
// (kinematic or bare) must also enter a kinematic target, so the test is done here.
//
// Its .cpp is the one place that reaches into Box2D's internals (the broad phase's boxes and the
// contact manager), and it checks there at build time that the Box2D it is built against is the
// one those reaches were written for.

#include <compare>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>


#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/detail/box_grid.hpp"
#include "platform/physics/detail/trigger_reach.hpp"
#include "platform/physics/trigger_search.hpp"

class b2World;
class b2DynamicTree;
class b2Fixture;
class b2Shape;
struct b2AABB;
struct b2Transform;

namespace engine {

class Collider;
class PhysicsWorld;
class TouchRules;
class Transform;

namespace box2d {
// The collider a fixture was made for.
Collider* ColliderOf(const b2Fixture& f);
// Box2D looks for the pairs of shapes moved between steps before its next solve only after some
// changes; this looks for them now (see PhysicsWorld::Step).
void FindNewContacts(b2World& world);
// How far a shape reaches from its body's origin at any heading (Box2D units).
float ShapeReach(const b2Shape& shape);
}  // namespace box2d

class TriggerSystem {
public:
    // Reads the world's Box2D world, its colliders and its touch rules; `owner` tells its
    // colliders from others.
    TriggerSystem(b2World& box2d, const std::vector<Collider*>& colliders, const TouchRules& touch,
                  const PhysicsWorld* owner);
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;
    ~TriggerSystem();

    // Puts a bare trigger where its transform is (a no-op while the transform has not moved).
    // FindEntries does so for the ones it tests.
    static void Place(Collider& c);
    // Drops a bare trigger that leaves the world from the tree of bare triggers.
    void Forget(Collider& c);
    // Tests every trigger of the world after its step; the new pairs wait for Dispatch.
    void FindEntries();
    // See PhysicsWorld::DispatchTriggers.
    void Dispatch();
    // See PhysicsWorld::SetTriggerSearch.
    void SetSearch(TriggerSearch search) { search_ = search; }
    // See PhysicsWorld::TriggerPairCount.
    size_t PairCount() const { return touching_.size(); }

private:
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
    void BoundLayers(bool fileInGrid);
    bool MayTouchFromReach(const Collider& trigger);
    int TreeBareTriggers();
    void FindEntries(Collider& trigger, const b2Shape& shape, const b2Transform& xf,
                     const b2AABB& box);
    bool IsLive(const Collider* c) const;

    b2World* box2d_;
    const std::vector<Collider*>* colliders_;
    const TouchRules* touch_;
    const PhysicsWorld* owner_;
    std::unique_ptr<b2DynamicTree> bareTree_;  // bare triggers that may touch one another
    std::vector<PairKey> touching_;  // trigger pairs overlapping after the last step, sorted
    std::vector<PairKey> found_;
    std::vector<Entry> entries_;  // entries waiting for Dispatch
    std::vector<Collider*> hits_;
    std::vector<Collider*> bare_;  // bare triggers in the world this step
    std::vector<char> bareLayer_;  // per layer: whether a bare trigger is on it this step
    TriggerReach culling_;         // what spares the tests

    // The shapes of one filter category a trigger may find, when the grid is used: a trigger
    // looks only at the categories its mask holds, so a crowd standing on its own weapons (a
    // pack while it forms, all on one spot) costs nothing for the pairs that never meet.
    struct CategoryGrid {
        uint16_t category = 0;
        BoxGrid grid;
        std::vector<b2AABB> boxes;         // the boxes the trees hold for them
        std::vector<Collider*> colliders;  // whose they are
    };
    void File(Collider& c, const b2AABB& box);

    TriggerSearch search_ = TriggerSearch::kAuto;
    bool useGrid_ = false;             // this step
    std::vector<CategoryGrid> grids_;  // by category, as they were first met; kept for storage
};

}  // namespace engine
