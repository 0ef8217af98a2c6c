#include "platform/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/bare_trigger.hpp"
#include "platform/box2d_units.hpp"
#include "platform/collider.hpp"
#include "platform/rigid_body.hpp"
#include "platform/scene.hpp"

namespace engine {
namespace {

using box2d::ToMetres;
using box2d::ToUnits;

// A kinematic body further than this from its transform (metres) is put there at once rather than
// swept there in one step, which would shove everything on the way. Below Box2D's largest move
// per step, so a sweep always arrives.
constexpr float kTeleportDistance =
    std::min(1.0f, 0.9f * b2_maxTranslation / box2d::kUnitsPerMetre);
// Closer than this (metres, radians) a following body has arrived.
constexpr float kArrived = 1e-5f;

Collider* ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

PlanePose PoseOf(const Transform& t) {
    return {ToPlane(t.Position()), PlaneAngle(t.Rotation())};
}

float WrapAngle(float a) {
    return std::remainder(a, 2.0f * std::numbers::pi_v<float>);
}

void Teleport(b2Body& body, const PlanePose& pose) {
    body.SetTransform(ToUnits(pose.position), pose.angle);
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
}

// Drives a kinematic body so that it reaches its transform's pose at the end of the step; moving
// (rather than jumping) lets it push dynamic bodies out of its way. Whether it was put there at
// once instead.
bool Follow(b2Body& body, const Transform& t, PlanePose& followed, bool& placed, float dt) {
    const PlanePose target = PoseOf(t);
    followed = target;
    const glm::vec2 delta = target.position - ToMetres(body.GetPosition());
    const float turn = WrapAngle(target.angle - body.GetAngle());
    if (!placed || dt <= 0 || glm::length(delta) > kTeleportDistance) {
        Teleport(body, target);
        placed = true;
        return true;
    }
    const bool arrived = std::abs(delta.x) < kArrived && std::abs(delta.y) < kArrived;
    body.SetLinearVelocity(arrived ? b2Vec2(0, 0) : ToUnits(delta / dt));
    body.SetAngularVelocity(std::abs(turn) < kArrived ? 0 : turn / dt);
    return false;
}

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
class Query final : public b2QueryCallback {
public:
    explicit Query(std::vector<Collider*>& out, const b2DynamicTree* bareTree = nullptr)
        : out_(&out), tree_(bareTree) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_->push_back(ColliderOf(*fixture));
        return true;
    }

    // The tree of bare triggers names them by proxy.
    bool QueryCallback(int32 proxyId) {
        out_->push_back(static_cast<Collider*>(tree_->GetUserData(proxyId)));
        return true;
    }

private:
    std::vector<Collider*>* out_;
    const b2DynamicTree* tree_;
};

}  // namespace

class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& world) : world_(&world) {}
    // Only solid pairs reach Box2D's solver; trigger pairs are tested after the step.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider& ca = *ColliderOf(*a);
        const Collider& cb = *ColliderOf(*b);
        return !ca.IsTrigger() && !cb.IsTrigger() && world_->ShouldTouch(ca, cb);
    }

private:
    const PhysicsWorld* world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      bareTree_(std::make_unique<b2DynamicTree>()) {
    world_->SetContactFilter(filter_.get());
    // Bodies are moved from outside every frame; sleeping ones would miss it.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach into it.
    for (RigidBody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->host_ = nullptr;
        c->bare_.reset();
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    assert(a >= 0 && b >= 0);
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    return ua >= collide_.size() || ub >= collide_.size() || collide_[ua][ub];
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && b >= 0);
    const auto need = static_cast<size_t>(std::max(a, b)) + 1;
    if (collide_.size() < need) {
        collide_.resize(need);
        for (auto& row : collide_) row.resize(need, 1);
    }
    collide_[static_cast<size_t>(a)][static_cast<size_t>(b)] = collide;
    collide_[static_cast<size_t>(b)][static_cast<size_t>(a)] = collide;
    refilter_ = true;
}

void PhysicsWorld::SetLayersCollide(std::string_view a, std::string_view b, bool collide) {
    SetLayersCollide(scene_->LayerIndex(a), scene_->LayerIndex(b), collide);
}

void PhysicsWorld::SetSolverIterations(int velocity, int position) {
    assert(velocity > 0 && position >= 0);
    velocityIterations_ = velocity;
    positionIterations_ = position;
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount() + bareCount_;
}

bool PhysicsWorld::ShouldTouch(const Collider& a, const Collider& b) const {
    return !(a.group_ == b.group_) && LayersCollide(a.layer_, b.layer_);
}

// ---- registration ----

void PhysicsWorld::Add(RigidBody& rb) {
    assert(!rb.world_);
    rb.world_ = this;
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.settingsDirty_ = true;
    Rebuild(rb.Owner());
}

void PhysicsWorld::Remove(RigidBody& rb) {
    if (rb.world_ != this) return;
    // Destroying the body frees the fixtures it carries; their colliders build again elsewhere.
    for (Collider* c : rb.colliders_) {
        c->fixture_ = nullptr;
        c->host_ = nullptr;
        c->dirty_ = true;
    }
    rb.colliders_.clear();
    if (rb.body_) world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    RigidBody* last = bodies_.back();
    bodies_[rb.slot_] = last;
    last->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.world_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
    assert(!c.world_);
    c.world_ = this;
    c.slot_ = colliders_.size();
    c.joined_ = ++joins_;
    colliders_.push_back(&c);
    c.dirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    DropShape(c);
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
}

void PhysicsWorld::Rebuild(SceneObject& root) {
    root.ForEachInHierarchy([](SceneObject& o) {
        for (const auto& comp : o.Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get())) c->dirty_ = true;
    });
}

// ---- building ----

void PhysicsWorld::CreateBody(RigidBody& rb) {
    const Transform& t = rb.GetTransform();
    const PlanePose pose = PoseOf(t);
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToUnits(pose.position);
    def.angle = pose.angle;
    def.fixedRotation = rb.fixedRotation_;
    def.linearDamping = rb.linearDamping_;
    if (!rb.kinematic_) def.linearVelocity = ToUnits(rb.velocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.synced_ = t.Position();
    rb.rotSeen_ = t.Rotation();
    rb.written_ = pose;
    rb.followed_ = pose;
    rb.followPlaced_ = true;
    rb.settingsDirty_ = false;
    rb.massDirty_ = true;
}

void PhysicsWorld::ApplySettings(RigidBody& rb) {
    b2Body& body = *rb.body_;
    const b2BodyType type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    if (body.GetType() != type) {
        body.SetType(type);
        rb.reshaped_ = true;
        // Either way the body starts from where its transform is now.
        const Transform& t = rb.GetTransform();
        const PlanePose pose = PoseOf(t);
        Teleport(body, pose);
        if (!rb.kinematic_) body.SetLinearVelocity(ToUnits(rb.velocity_));
        rb.synced_ = t.Position();
        rb.rotSeen_ = t.Rotation();
        rb.written_ = pose;
        rb.followed_ = pose;
        rb.followPlaced_ = true;
        rb.massDirty_ = true;
    }
    body.SetLinearDamping(rb.linearDamping_);
    if (body.IsFixedRotation() != rb.fixedRotation_) {
        body.SetFixedRotation(rb.fixedRotation_);
        rb.massDirty_ = true;
    }
    rb.settingsDirty_ = false;
}

void PhysicsWorld::ApplyMass(RigidBody& rb) {
    rb.massDirty_ = false;
    b2Body& body = *rb.body_;
    if (body.GetType() != b2_dynamicBody) return;
    // Shapes give the spread (for turning bodies); the mass is the body's own setting.
    body.ResetMassData();
    b2MassData md;
    body.GetMassData(&md);
    md.I = md.mass > 0 ? md.I * rb.mass_ / md.mass : 0;
    md.mass = rb.mass_;
    body.SetMassData(&md);
}

void PhysicsWorld::DropShape(Collider& c) {
    if (c.fixture_ && c.host_) {
        RigidBody& host = *c.host_;
        host.body_->DestroyFixture(c.fixture_);
        std::erase(host.colliders_, &c);
        host.massDirty_ = true;
    }
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    if (c.bare_) {
        if (c.bare_->proxy >= 0) bareTree_->DestroyProxy(c.bare_->proxy);
        c.bare_.reset();
        --bareCount_;
    }
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;
    c.host_ = nullptr;
    c.followPlaced_ = false;
}

void PhysicsWorld::BuildShape(Collider& c) {
    DropShape(c);
    SceneObject& object = c.Owner();
    const Transform& t = object.GetTransform();
    c.parentSeen_ = t.Parent();
    c.scaleSeen_ = t.LossyScale();
    c.layer_ = object.Layer();
    c.dirty_ = false;

    auto registered = [this](RigidBody* rb) { return rb && rb->world_ == this && rb->body_; };
    RigidBody* host = object.GetComponent<RigidBody>();
    if (!registered(host)) host = nullptr;
    c.group_ = object.Id();
    if (host) {
        c.group_ = host->Id();
    } else {
        for (SceneObject* p = object.Parent(); p; p = p->Parent()) {
            if (RigidBody* rb = p->GetComponent<RigidBody>(); rb && rb->world_ == this) {
                c.group_ = rb->Id();
                break;
            }
        }
    }

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = 0;
    def.density = 1;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    std::unique_ptr<b2Shape> shape = c.MakeShape(c.scaleSeen_);
    def.shape = shape.get();
    if (host) {
        c.fixture_ = host->body_->CreateFixture(&def);
        c.host_ = host;
        host->reshaped_ = true;
        host->colliders_.push_back(&c);
        host->massDirty_ = true;
        return;
    }
    if (c.trigger_) {
        c.bare_ = std::make_unique<BareTrigger>();
        const b2Shape& made = *shape;
        c.bare_->turns = made.GetType() != b2Shape::e_circle ||
                         !(static_cast<const b2CircleShape&>(made).m_p == b2Vec2(0, 0));
        c.bare_->shape = std::move(shape);
        ++bareCount_;
        PlaceBareTrigger(c);
        return;
    }
    // A solid volume sweeps to follow its transform and pushes what it meets.
    const PlanePose pose = PoseOf(t);
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    bd.position = ToUnits(pose.position);
    bd.angle = pose.angle;
    c.ownBody_ = world_->CreateBody(&bd);
    c.fixture_ = c.ownBody_->CreateFixture(&def);
    c.followed_ = pose;
    c.followPlaced_ = true;
}

void PhysicsWorld::PlaceBareTrigger(Collider& c) {
    BareTrigger& bare = *c.bare_;
    const Transform& t = c.GetTransform();
    const PlanePose pose{ToPlane(t.Position()), bare.turns ? PlaneAngle(t.Rotation()) : 0};
    if (c.followPlaced_ && pose == c.followed_) return;
    bare.xf.Set(ToUnits(pose.position), pose.angle);
    bare.shape->ComputeAABB(&bare.box, bare.xf, 0);
    c.followed_ = pose;
    c.followPlaced_ = true;
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    SyncBodies();
    SyncColliders();
    PlaceBodies(dt);
    RestIdleBodies();
    FindNewContacts();
    world_->Step(dt, velocityIterations_, positionIterations_);
    WriteBack();
    FindTriggerEntries();
}

void PhysicsWorld::SyncBodies() {
    for (RigidBody* rb : bodies_) {
        const bool live = rb->IsActive();
        if (!rb->body_) {
            if (!live) continue;
            CreateBody(*rb);
        } else if (rb->body_->IsEnabled() != live) {
            rb->body_->SetEnabled(live);
            rb->followPlaced_ = false;
        }
        if (live && rb->settingsDirty_) ApplySettings(*rb);
    }
}

void PhysicsWorld::SyncColliders() {
    for (Collider* c : colliders_) {
        if (!c->enabled_ || !c->IsActive()) {
            if (c->fixture_) DropShape(*c);
            continue;
        }
        const Transform& t = c->GetTransform();
        if ((!c->fixture_ && !c->bare_) || c->dirty_ || t.Parent() != c->parentSeen_ ||
            t.LossyScale() != c->scaleSeen_) {
            BuildShape(*c);
            continue;
        }
        const int layer = c->Owner().Layer();
        if (layer != c->layer_ || refilter_) {
            c->layer_ = layer;
            if (c->fixture_) c->fixture_->Refilter();
            if (c->host_) c->host_->reshaped_ = true;
        }
    }
    refilter_ = false;
}

void PhysicsWorld::PlaceBodies(float dt) {
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->massDirty_) ApplyMass(*rb);
        const Transform& t = rb->GetTransform();
        const glm::vec2 accel = rb->acceleration_;
        rb->acceleration_ = {0, 0};
        if (rb->kinematic_) {
            rb->carried_ = Follow(*body, t, rb->followed_, rb->followPlaced_, dt);
            continue;
        }
        // Moved from outside since the last write-back: carry the body along.
        const glm::vec3 p = t.Position();
        const glm::quat q = t.Rotation();
        const bool moved = p.x != rb->synced_.x || p.z != rb->synced_.z;
        const bool turned = q != rb->rotSeen_;
        rb->carried_ = moved || turned || !rb->followPlaced_;
        if (rb->carried_) {
            PlanePose pose = rb->written_;
            if (moved || !rb->followPlaced_) pose.position = ToPlane(p);
            if (turned || !rb->followPlaced_) pose.angle = PlaneAngle(q);
            body->SetTransform(ToUnits(pose.position), pose.angle);
            rb->synced_ = p;
            rb->rotSeen_ = q;
            rb->written_ = pose;
            rb->followPlaced_ = true;
        }
        if (accel.x != 0 || accel.y != 0)
            body->SetLinearVelocity(body->GetLinearVelocity() + ToUnits(accel * dt));
    }
    for (Collider* c : colliders_) {
        // Trigger bodies push nothing: they are put in place after the step instead.
        if (c->ownBody_ && !c->trigger_)
            Follow(*c->ownBody_, c->GetTransform(), c->followed_, c->followPlaced_, dt);
    }
}

// Box2D looks for the pairs of shapes moved between steps before its next solve only after some
// changes (a body put in place, a new shape); after others (a refiltered shape, a body changed
// to or from kinematic) it waits for the end of that solve, and bodies pressed together would
// go unpushed for a step. The pairs are found here after any change.
void PhysicsWorld::FindNewContacts() {
    // The world is not const, so neither is the manager it hands out as const.
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

// Idle: a body at rest (dynamic, or kinematic with nothing to follow), with its mass centre at
// its origin, touching nothing, neither put in place from outside nor given new or refiltered
// shapes in this step. Box2D would still solve it every step (this world keeps bodies awake),
// and the step would leave it exactly where it is; resting it saves that. Resting is Box2D's
// sleep, which changes nothing else: a contact that begins to touch wakes both bodies before the
// solve. Box2D tests no contact between two sleeping bodies, so the changes that can make one
// keep the body awake for the step.
bool PhysicsWorld::IsIdle(const RigidBody& rb) const {
    const b2Body& body = *rb.body_;
    if (body.GetType() == b2_staticBody || rb.carried_ || rb.reshaped_ ||
        !(body.GetLinearVelocity() == b2Vec2(0, 0)) || body.GetAngularVelocity() != 0 ||
        !(body.GetLocalCenter() == b2Vec2(0, 0)))
        return false;
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) return false;
    return true;
}

void PhysicsWorld::RestIdleBodies() {
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        const bool idle = body && body->IsEnabled() && IsIdle(*rb);
        rb->reshaped_ = false;
        if (!idle) {
            if (body && !body->IsAwake()) body->SetAwake(true);
            rb->idle_ = false;
            continue;
        }
        // The first idle step is still solved: in it Box2D fits the body's broad-phase box to
        // where it stands (a box stretched by its last motion shrinks), and only after that
        // does a step leave everything as it was.
        if (rb->idle_ && body->IsAwake()) body->SetAwake(false);
        rb->idle_ = true;
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() != b2_dynamicBody) continue;
        const PlanePose now{ToMetres(body->GetPosition()), body->GetAngle()};
        if (now == rb->written_) continue;
        Transform& t = rb->GetTransform();
        if (now.position != rb->written_.position) {
            glm::vec3 p = t.Position();
            p.x = now.position.x;
            p.z = now.position.y;
            t.SetPosition(p);
            rb->synced_ = t.Position();
        }
        if (now.angle != rb->written_.angle) {
            // Turn about world up only, keeping any tilt the transform has.
            const float turn = -(now.angle - rb->written_.angle);
            t.SetRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * t.Rotation());
            rb->rotSeen_ = t.Rotation();
        }
        rb->written_ = now;
    }
    // Bare triggers stand where their transforms are now (after bodies above them were written
    // back), so a weapon is tested where it is drawn.
    for (Collider* c : colliders_)
        if (c->bare_) PlaceBareTrigger(*c);
}

void PhysicsWorld::BoundLayers() {
    ++stepCount_;
    // The boxes the tree holds for the shapes are the ones its query tests; Box2D keeps a
    // fixture's box at the head of the proxy that names its tree node.
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    for (LayerBounds& b : layerBounds_) b.any = false;
    for (const Collider* c : colliders_) {
        if (!c->fixture_ || !c->fixture_->GetBody()->IsEnabled()) continue;
        const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(c->fixture_->GetAABB(0));
        const b2AABB& fat = broadPhase.GetFatAABB(proxy.proxyId);
        const glm::vec2 lower(fat.lowerBound.x, fat.lowerBound.y);
        const glm::vec2 upper(fat.upperBound.x, fat.upperBound.y);
        const auto layer = static_cast<size_t>(c->layer_);
        if (layer >= layerBounds_.size()) layerBounds_.resize(layer + 1);
        LayerBounds& b = layerBounds_[layer];
        b.lower = b.any ? glm::min(b.lower, lower) : lower;
        b.upper = b.any ? glm::max(b.upper, upper) : upper;
        b.any = true;
    }
}

// As b2TestOverlap tests the box against each tree box: a box clear of the bounds of the layers
// a trigger touches is clear of every shape on them. The bounds are joined once a step per
// trigger layer.
bool PhysicsWorld::MayTouchAny(const Collider& trigger, const b2AABB& box) {
    const auto own = static_cast<size_t>(trigger.layer_);
    if (own >= reach_.size()) reach_.resize(own + 1);
    Reach& r = reach_[own];
    if (r.step != stepCount_) {
        r = {};
        r.step = stepCount_;
        for (size_t layer = 0; layer < layerBounds_.size(); ++layer) {
            const LayerBounds& b = layerBounds_[layer];
            if (!b.any || !LayersCollide(trigger.layer_, static_cast<int>(layer))) continue;
            r.bounds.lower = r.bounds.any ? glm::min(r.bounds.lower, b.lower) : b.lower;
            r.bounds.upper = r.bounds.any ? glm::max(r.bounds.upper, b.upper) : b.upper;
            r.bounds.any = true;
        }
    }
    const LayerBounds& b = r.bounds;
    return b.any && !(b.lower.x - box.upperBound.x > 0 || b.lower.y - box.upperBound.y > 0 ||
                      box.lowerBound.x - b.upper.x > 0 || box.lowerBound.y - b.upper.y > 0);
}

// A bare trigger is kept in the tree of bare triggers only while it may touch another: in most
// scenes (weapons on a layer that touches only warriors) the tree stays empty.
void PhysicsWorld::TreeBareTriggers() {
    bare_.clear();
    std::fill(bareLayer_.begin(), bareLayer_.end(), 0);
    for (Collider* c : colliders_) {
        if (!c->bare_) continue;
        bare_.push_back(c);
        const auto layer = static_cast<size_t>(c->layer_);
        if (layer >= bareLayer_.size()) bareLayer_.resize(layer + 1, 0);
        bareLayer_[layer] = 1;
    }
    auto touchesBare = [this](int layer) {
        for (size_t l = 0; l < bareLayer_.size(); ++l)
            if (bareLayer_[l] && LayersCollide(layer, static_cast<int>(l))) return true;
        return false;
    };
    for (Collider* c : bare_) {
        BareTrigger& bare = *c->bare_;
        if (!touchesBare(c->layer_)) {
            if (bare.proxy >= 0) bareTree_->DestroyProxy(bare.proxy);
            bare.proxy = -1;
        } else if (bare.proxy < 0) {
            bare.proxy = bareTree_->CreateProxy(bare.box, c);
        } else {
            bareTree_->MoveProxy(bare.proxy, bare.box, b2Vec2(0, 0));
        }
    }
}

void PhysicsWorld::FindTriggerEntries() {
    found_.clear();
    BoundLayers();
    TreeBareTriggers();
    for (Collider* c : colliders_) {
        if (!c->trigger_) continue;
        if (const BareTrigger* bare = c->bare_.get()) {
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

void PhysicsWorld::FindEntries(Collider& c, const b2Shape& shape, const b2Transform& xf,
                               const b2AABB& box) {
    hits_.clear();
    // Clear of every shape on the layers it touches: the query could find nothing to keep.
    if (MayTouchAny(c, box)) {
        Query query(hits_);
        world_->QueryAABB(&query, box);
    }
    if (c.bare_ && c.bare_->proxy >= 0) {
        Query query(hits_, bareTree_.get());
        bareTree_->Query(&query, box);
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
        if (!ShouldTouch(c, *other)) continue;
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

bool PhysicsWorld::IsLive(const Collider* c) const {
    return c && c->world_ == this && c->enabled_ && c->IsActive() && !DestroyPending(c->Owner());
}

void PhysicsWorld::DispatchTriggers() {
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
