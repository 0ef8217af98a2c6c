#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bare_trigger.hpp"
#include "platform/physics/detail/box2d_units.hpp"
#include "platform/physics/detail/broad_phase_watch.hpp"
#include "platform/physics/detail/touch_rules.hpp"
#include "platform/physics/detail/trigger_system.hpp"
#include "platform/physics/rigid_body.hpp"

namespace engine {
namespace {

using box2d::ColliderOf;
using box2d::ToMetres;
using box2d::ToUnits;

// A kinematic body further than this from its transform (metres) is put there at once rather than
// swept there in one step, which would shove everything on the way. Below Box2D's largest move
// per step, so a sweep always arrives.
constexpr float kTeleportDistance =
    std::min(1.0f, 0.9f * b2_maxTranslation / box2d::kUnitsPerMetre);
// Closer than this (metres, radians) a following body has arrived.
constexpr float kArrived = 1e-5f;

b2Filter ToBox2D(const CollisionFilter& f) {
    b2Filter filter;
    filter.categoryBits = f.category;
    filter.maskBits = f.mask;
    return filter;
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

// Bodies pressed against this one are woken: it is about to vanish, or to stop pushing them, and
// Box2D would leave them resting where they were held.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) e->other->SetAwake(true);
}

// Whether the body carries a shape Box2D solves (not a trigger's sensor).
bool HasSolidShape(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return true;
    return false;
}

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
      touch_(std::make_unique<TouchRules>()),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      triggers_(std::make_unique<TriggerSystem>(*world_, colliders_, *touch_, this)) {
    world_->SetContactFilter(filter_.get());
    // Bodies rest only as RestIdleBodies allows.
    world_->SetAllowSleeping(true);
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
    return touch_->LayersCollide(a, b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    touch_->SetLayersCollide(a, b, collide);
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

size_t PhysicsWorld::TriggerPairCount() const {
    return triggers_->PairCount();
}

void PhysicsWorld::WatchBroadPhase(bool on) {
    if (on && !watch_) watch_ = std::make_unique<box2d::BroadPhaseWatch>();
    if (!on) watch_.reset();
    reinserts_ = 0;
    watchedShapes_ = 0;
}

bool PhysicsWorld::ShouldTouch(const Collider& a, const Collider& b) const {
    return touch_->ShouldTouch(a, b);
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
    if (rb.body_) {
        WakeTouching(*rb.body_);
        world_->DestroyBody(rb.body_);
    }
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
        WakeTouching(body);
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
        WakeTouching(*host.body_);
        host.body_->DestroyFixture(c.fixture_);
        std::erase(host.colliders_, &c);
        host.massDirty_ = true;
    }
    if (c.ownBody_) {
        WakeTouching(*c.ownBody_);
        world_->DestroyBody(c.ownBody_);
    }
    if (c.bare_) {
        triggers_->Forget(c);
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
    int anchorDepth = 0;  // levels up to the rigid body it moves with, when it has none itself
    if (host) {
        c.group_ = host->Id();
    } else {
        int depth = 0;
        for (SceneObject* p = object.Parent(); p; p = p->Parent()) {
            ++depth;
            if (RigidBody* rb = p->GetComponent<RigidBody>(); rb && rb->world_ == this) {
                c.group_ = rb->Id();
                anchorDepth = depth;
                break;
            }
        }
    }

    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = 0;
    def.density = 1;
    def.isSensor = c.trigger_;
    def.filter = ToBox2D(c.filter_);
    c.filterDirty_ = false;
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
        c.bare_->anchorDepth = anchorDepth;
        c.bare_->shapeReach = box2d::ShapeReach(*c.bare_->shape);
        ++bareCount_;
        TriggerSystem::Place(c);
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

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    // Before bodies are carried: putting one in place moves its box at once.
    if (watch_) watch_->Before(*world_);
    SyncBodies();
    SyncColliders();
    PlaceBodies(dt);
    RestIdleBodies();
    // Box2D looks for the pairs of shapes moved between steps before its next solve only after
    // some changes (a body put in place, a new shape); after others (a refiltered shape, a body
    // changed to or from kinematic) it waits for the end of that solve, and bodies pressed
    // together would go unpushed for a step. The pairs are found here after any change.
    box2d::FindNewContacts(*world_);
    // Box2D's time-of-impact pass sweeps only contacts between a dynamic body and a kinematic
    // one's solid shape (no body here is a bullet, none is static). Without such a body it finds
    // nothing and only clears marks of its own that it clears again before reading them, yet it
    // walks every body and contact (a tenth of a pressed crowd's step); it is left out then.
    world_->SetContinuousPhysics(sweptPairs_);
    // Box2D 2.4 times its phases into the world's profile in every step whatever the caller
    // wants (seven clock reads an island, two a time-of-impact test, eight or ten more a step);
    // it has no switch for that, and no setting of a program makes the read cheaper (it is the
    // kernel's vDSO call, with no system call where the clock source allows), so the cost stays:
    // fewer islands (resting bodies) and no time-of-impact pass are what cut the reads. The browser
    // build reads no clock (Box2D's timer does only on Linux and Apple).
    world_->Step(dt, velocityIterations_, positionIterations_);
    if (watch_) {
        reinserts_ = watch_->After(*world_);
        watchedShapes_ = watch_->Shapes();
    }
    WriteBack();
    triggers_->FindEntries();
}

void PhysicsWorld::SyncBodies() {
    for (RigidBody* rb : bodies_) {
        const bool live = rb->IsActive();
        if (!rb->body_) {
            if (!live) continue;
            CreateBody(*rb);
        } else if (rb->body_->IsEnabled() != live) {
            if (!live) WakeTouching(*rb->body_);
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
        if (layer != c->layer_ || refilter_ || c->filterDirty_) {
            c->layer_ = layer;
            c->filterDirty_ = false;
            // Setting the filter data refilters the fixture's contacts too.
            if (c->fixture_) c->fixture_->SetFilterData(ToBox2D(c->filter_));
            if (c->host_) c->host_->reshaped_ = true;
        }
    }
    refilter_ = false;
}

void PhysicsWorld::PlaceBodies(float dt) {
    sweptPairs_ = false;
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->massDirty_) {
            ApplyMass(*rb);
            rb->reshaped_ = true;
        }
        const Transform& t = rb->GetTransform();
        const glm::vec2 accel = rb->acceleration_;
        rb->acceleration_ = {0, 0};
        if (body->GetType() != b2_dynamicBody && !sweptPairs_) sweptPairs_ = HasSolidShape(*body);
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
        if (c->ownBody_ && !c->trigger_) {
            // Put in place, it must not rest: Box2D tests no contact between resting bodies.
            const bool placed =
                Follow(*c->ownBody_, c->GetTransform(), c->followed_, c->followPlaced_, dt);
            c->ownBody_->SetSleepingAllowed(!placed);
            sweptPairs_ = true;
        }
    }
}

// Idle: a body at rest (dynamic, or kinematic with nothing to follow), with its mass centre at
// its origin, touching nothing, neither put in place from outside nor given new or refiltered
// shapes in this step. Box2D would still solve it until its own sleep, and each step would leave
// it exactly where it is; resting it at once saves that and changes nothing else.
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

// Bodies rest in two ways, both Box2D's sleep: an idle body (see IsIdle) at once; bodies that touch
// (a crowd standing pressed together) by Box2D's own timer, once every body of a touching group
// has come out of each step exactly where it went in for half a second. Such a group has settled
// and the steps it skips would leave it where it stands; it wakes when a contact begins, a body
// is given a velocity or one it touches is woken. Box2D tests no contact between two resting
// bodies and sees no transform moved from outside, so a body put in place or given new or
// refiltered shapes may not rest in this step (nor, through its contacts, what it touches).
void PhysicsWorld::RestIdleBodies() {
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) {
            rb->reshaped_ = false;
            rb->idle_ = false;
            continue;
        }
        const bool idle = IsIdle(*rb);
        body->SetSleepingAllowed(rb->still_ && !rb->carried_ && !rb->reshaped_);
        rb->reshaped_ = false;
        if (!idle) {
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
        if (!body || !body->IsEnabled()) continue;
        if (body->GetType() != b2_dynamicBody) {
            rb->still_ =
                body->GetLinearVelocity() == b2Vec2(0, 0) && body->GetAngularVelocity() == 0;
            continue;
        }
        const PlanePose now{ToMetres(body->GetPosition()), body->GetAngle()};
        rb->still_ = now == rb->written_;
        if (rb->still_) continue;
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
}

void PhysicsWorld::SetTriggerSearch(TriggerSearch search) {
    triggers_->SetSearch(search);
}

void PhysicsWorld::DispatchTriggers() {
    triggers_->Dispatch();
}

}  // namespace engine
