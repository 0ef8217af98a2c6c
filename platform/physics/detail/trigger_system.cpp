#include "platform/physics/detail/trigger_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include <box2d/box2d.h>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bare_trigger.hpp"
#include "platform/physics/detail/box2d_units.hpp"
#include "platform/physics/detail/touch_rules.hpp"
#include "platform/physics/detail/trigger_reach.hpp"

// What this file takes from Box2D beyond its public interface, checked against the Box2D it is
// built with (2.4 names no version at compile time, so the shapes themselves are checked):
// - a fixture's box heads the proxy that names its broad-phase node (BoundLayers);
// - the contact manager's broad phase and its pair search are reachable (BoundLayers,
//   FindNewContacts);
// - user data is a pointer-sized integer (ColliderOf).
static_assert(offsetof(b2FixtureProxy, aabb) == 0 &&
                  std::is_same_v<decltype(b2FixtureProxy::aabb), b2AABB> &&
                  std::is_same_v<decltype(b2FixtureProxy::proxyId), int32>,
              "Box2D's fixture proxy changed: BoundLayers reads a fixture's box as its proxy");
static_assert(std::is_same_v<decltype(b2ContactManager::m_broadPhase), b2BroadPhase>,
              "Box2D's contact manager no longer holds its broad phase");
static_assert(
    std::is_same_v<decltype(&b2ContactManager::FindNewContacts), void (b2ContactManager::*)()>,
    "Box2D's contact manager no longer finds new contacts on demand");
static_assert(std::is_same_v<decltype(b2FixtureUserData::pointer), uintptr_t>,
              "Box2D's fixture user data is no longer a pointer-sized integer");

namespace engine {

namespace box2d {

Collider* ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

void FindNewContacts(b2World& world) {
    // The world is not const, so neither is the manager it hands out as const.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

float ShapeReach(const b2Shape& shape) {
    b2AABB box;
    b2Transform origin;
    origin.SetIdentity();
    shape.ComputeAABB(&box, origin, 0);
    const float x = std::max(std::abs(box.lowerBound.x), std::abs(box.upperBound.x));
    const float y = std::max(std::abs(box.lowerBound.y), std::abs(box.upperBound.y));
    return std::hypot(x, y);
}

}  // namespace box2d

namespace {

using box2d::ColliderOf;
using box2d::ToUnits;

bool DestroyPending(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o->IsDestroyPending()) return true;
    return false;
}

// Whether two shapes touch, through Box2D's contact routine for the pair (much cheaper than its
// general distance test for circles, which most volumes are).
bool Overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    const bool circleA = a.GetType() == b2Shape::e_circle;
    const bool circleB = b.GetType() == b2Shape::e_circle;
    b2Manifold m;
    if (circleA && circleB) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(&a), xa,
                         static_cast<const b2CircleShape*>(&b), xb);
    } else if (!circleA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&a), xa,
                                  static_cast<const b2CircleShape*>(&b), xb);
    } else if (circleA) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&b), xb,
                                  static_cast<const b2CircleShape*>(&a), xa);
    } else {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(&a), xa,
                          static_cast<const b2PolygonShape*>(&b), xb);
    }
    return m.pointCount > 0;
}

// Collects what a box overlaps, from the world's tree or, given one, the tree of bare triggers.
// Only those whose filter meets the trigger's are kept.
class Query final : public b2QueryCallback {
public:
    Query(std::vector<Collider*>& out, const CollisionFilter& filter,
          const b2DynamicTree* bareTree = nullptr)
        : out_(&out), filter_(&filter), tree_(bareTree) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Keep(ColliderOf(*fixture));
        return true;
    }

    // The tree of bare triggers names them by proxy.
    bool QueryCallback(int32 proxyId) {
        Keep(static_cast<Collider*>(tree_->GetUserData(proxyId)));
        return true;
    }

private:
    void Keep(Collider* c) {
        if (filter_->Meets(c->Filter())) out_->push_back(c);
    }

    std::vector<Collider*>* out_;
    const CollisionFilter* filter_;
    const b2DynamicTree* tree_;
};

}  // namespace

TriggerSystem::TriggerSystem(b2World& box2d, const std::vector<Collider*>& colliders,
                             const TouchRules& touch, const PhysicsWorld* owner)
    : box2d_(&box2d),
      colliders_(&colliders),
      touch_(&touch),
      owner_(owner),
      bareTree_(std::make_unique<b2DynamicTree>()),
      culling_(touch) {}

TriggerSystem::~TriggerSystem() = default;

void TriggerSystem::Place(Collider& c) {
    BareTrigger& bare = *c.bare_;
    const Transform& t = c.GetTransform();
    const PlanePose pose{ToPlane(t.Position()), bare.turns ? PlaneAngle(t.Rotation()) : 0};
    if (c.followPlaced_ && pose == c.followed_) return;
    bare.xf.Set(ToUnits(pose.position), pose.angle);
    bare.shape->ComputeAABB(&bare.box, bare.xf, 0);
    c.followed_ = pose;
    c.followPlaced_ = true;
}

void TriggerSystem::Forget(Collider& c) {
    if (c.bare_ && c.bare_->proxy >= 0) bareTree_->DestroyProxy(c.bare_->proxy);
}

void TriggerSystem::BoundLayers(bool fileInGrid) {
    culling_.BeginStep();
    // The boxes the tree holds for the shapes are the ones its query tests; Box2D keeps a
    // fixture's box at the head of the proxy that names its tree node.
    const b2BroadPhase& broadPhase = box2d_->GetContactManager().m_broadPhase;
    for (const Collider* c : *colliders_) {
        if (!c->fixture_ || !c->fixture_->GetBody()->IsEnabled()) continue;
        const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(c->fixture_->GetAABB(0));
        const b2AABB& fat = broadPhase.GetFatAABB(proxy.proxyId);
        if (fileInGrid) File(const_cast<Collider&>(*c), fat);
        culling_.AddShape(c->layer_, fat);
    }
}

void TriggerSystem::File(Collider& c, const b2AABB& box) {
    const uint16_t category = c.Filter().category;
    auto g = std::find_if(grids_.begin(), grids_.end(),
                          [&](const CategoryGrid& x) { return x.category == category; });
    if (g == grids_.end()) {
        grids_.emplace_back().category = category;
        g = grids_.end() - 1;
    }
    g->boxes.push_back(box);
    g->colliders.push_back(&c);
}

// A bare trigger is kept in the tree of bare triggers only while it may touch another: in most
// scenes (weapons on a layer that touches only warriors) the tree stays empty.
int TriggerSystem::TreeBareTriggers() {
    bare_.clear();
    std::fill(bareLayer_.begin(), bareLayer_.end(), 0);
    int triggers = 0;
    for (Collider* c : *colliders_) {
        if (c->trigger_) ++triggers;
        if (!c->bare_) continue;
        bare_.push_back(c);
        const auto layer = static_cast<size_t>(c->layer_);
        if (layer >= bareLayer_.size()) bareLayer_.resize(layer + 1, 0);
        bareLayer_[layer] = 1;
    }
    auto touchesBare = [this](int layer) {
        for (size_t l = 0; l < bareLayer_.size(); ++l)
            if (bareLayer_[l] && touch_->LayersCollide(layer, static_cast<int>(l))) return true;
        return false;
    };
    for (Collider* c : bare_) {
        BareTrigger& bare = *c->bare_;
        if (!touchesBare(c->layer_)) {
            if (bare.proxy >= 0) bareTree_->DestroyProxy(bare.proxy);
            bare.proxy = -1;
            continue;
        }
        Place(*c);
        if (bare.proxy < 0) {
            bare.proxy = bareTree_->CreateProxy(bare.box, c);
        } else {
            bareTree_->MoveProxy(bare.proxy, bare.box, b2Vec2(0, 0));
        }
    }
    return triggers;
}

// Triggers at least this many: one grid over every shape costs less than a tree query each.
constexpr int kGridTriggers = 32;

void TriggerSystem::FindEntries() {
    found_.clear();
    const int triggers = TreeBareTriggers();
    using Search = TriggerSearch;
    useGrid_ = search_ == Search::kGrid || (search_ == Search::kAuto && triggers >= kGridTriggers);
    for (CategoryGrid& g : grids_) {
        g.boxes.clear();
        g.colliders.clear();
    }
    BoundLayers(useGrid_);
    if (useGrid_) {
        // The boxes the two trees would test, so the grids find what their queries would.
        for (Collider* c : bare_)
            if (c->bare_->proxy >= 0) File(*c, bareTree_->GetFatAABB(c->bare_->proxy));
        for (CategoryGrid& g : grids_) g.grid.Build(g.boxes);
        culling_.BoundBareTriggers(bare_);
    }
    for (Collider* c : *colliders_) {
        if (!c->trigger_) continue;
        if (const BareTrigger* bare = c->bare_.get()) {
            // One in the tree of bare triggers is in place already; one out of it is found by
            // no other trigger, so it is placed only when it may find something.
            if (bare->proxy < 0) {
                if (!MayTouchFromReach(*c)) continue;
                Place(*c);
            }
            FindEntries(*c, *bare->shape, bare->xf, bare->box);
        } else if (c->fixture_ && c->fixture_->GetBody()->IsEnabled()) {
            FindEntries(*c, *c->fixture_->GetShape(), c->fixture_->GetBody()->GetTransform(),
                        c->fixture_->GetAABB(0));
        }
    }
    std::sort(found_.begin(), found_.end());
    std::swap(touching_, found_);
    // The collider list's order follows its removals; each trigger's entries are in join order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
        return l.a.Get()->joined_ < r.a.Get()->joined_;
    });
}

// For a bare trigger out of the tree of bare triggers, before it is placed: whether the grid
// may hold something it would find (with tree queries it is always placed). A trigger that
// finds nothing keeps no pair, so one left out adds nothing either way.
bool TriggerSystem::MayTouchFromReach(const Collider& c) {
    if (!useGrid_) return true;
    const CollisionFilter& filter = c.Filter();
    if (filter.mask == 0) return false;  // meets nothing
    const BareTrigger& bare = *c.bare_;
    if (!bare.bounded) return true;
    if (!culling_.MayTouchAny(c.layer_, bare.reach)) return false;
    bool any = false;
    for (CategoryGrid& g : grids_) {
        if (any || (g.category & filter.mask) == 0) continue;
        // Bare triggers in the grids are in the tree of bare triggers, which this one is not
        // in; its own body (an arm's) is always within reach and never touched.
        g.grid.Query(bare.reach, [&](uint32_t i) {
            const Collider* other = g.colliders[i];
            any = any || (!other->bare_ && touch_->ShouldTouch(c, *other));
        });
    }
    return any;
}

void TriggerSystem::FindEntries(Collider& c, const b2Shape& shape, const b2Transform& xf,
                                const b2AABB& box) {
    hits_.clear();
    const CollisionFilter& filter = c.Filter();
    if (filter.mask == 0) return;  // meets nothing
    // Clear of every shape on the layers it touches: the query could find nothing to keep.
    const bool inWorld = culling_.MayTouchAny(c.layer_, box);
    const bool inBareTree = c.bare_ && c.bare_->proxy >= 0;
    if (useGrid_) {
        for (CategoryGrid& g : grids_) {
            if (!(inWorld || inBareTree) || (g.category & filter.mask) == 0) continue;
            g.grid.Query(box, [&](uint32_t i) {
                Collider* other = g.colliders[i];
                if ((other->bare_ ? inBareTree : inWorld) && filter.Meets(other->Filter()))
                    hits_.push_back(other);
            });
        }
    } else {
        if (inWorld) {
            Query query(hits_, filter);
            box2d_->QueryAABB(&query, box);
        }
        if (inBareTree) {
            Query query(hits_, filter, bareTree_.get());
            bareTree_->Query(&query, box);
        }
    }
    // The trees' orders follow their insertion histories; join order gives one that reads plainly.
    std::sort(hits_.begin(), hits_.end(),
              [](const Collider* a, const Collider* b) { return a->joined_ < b->joined_; });
    for (Collider* other : hits_) {
        if (other == &c) continue;
        // Two triggers that find each other (both bare, or both on bodies): the one that joined
        // first keeps the pair. A trigger on a body never finds a bare one.
        const bool bothFind = other->trigger_ && (other->bare_ != nullptr) == (c.bare_ != nullptr);
        if (bothFind && other->joined_ < c.joined_) continue;
        if (!touch_->ShouldTouch(c, *other)) continue;
        const bool overlap = other->bare_
                                 ? Overlap(shape, xf, *other->bare_->shape, other->bare_->xf)
                                 : Overlap(shape, xf, *other->fixture_->GetShape(),
                                           other->fixture_->GetBody()->GetTransform());
        if (!overlap) continue;
        const PairKey key = c.Id().index < other->Id().index ? PairKey{c.Id(), other->Id()}
                                                             : PairKey{other->Id(), c.Id()};
        found_.push_back(key);
        if (!std::binary_search(touching_.begin(), touching_.end(), key))
            entries_.push_back({Ref<Collider>(&c), Ref<Collider>(other)});
    }
}

bool TriggerSystem::IsLive(const Collider* c) const {
    return c && c->world_ == owner_ && c->enabled_ && c->IsActive() && !DestroyPending(c->Owner());
}

void TriggerSystem::Dispatch() {
    std::vector<Entry> entries;
    entries.swap(entries_);
    std::vector<Ref<Component>> comps;
    auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!IsLive(self.Get()) || !IsLive(other.Get())) return;
        comps.clear();
        for (const auto& comp : self->Owner().Components()) comps.emplace_back(comp.get());
        for (const Ref<Component>& ref : comps) {
            // A hook may hide, disable or destroy either side; later hooks then see nothing.
            if (!IsLive(self.Get()) || !IsLive(other.Get())) return;
            if (Component* comp = ref.Get(); comp && comp->IsActive()) comp->OnTriggerEntry(*other);
        }
    };
    for (const Entry& e : entries) {
        deliver(e.a, e.b);
        deliver(e.b, e.a);
    }
    entries.clear();
    if (entries_.empty()) entries_.swap(entries);  // keep the storage
}

}  // namespace engine
