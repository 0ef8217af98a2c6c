/*
 * Checks the physics world from the outside: trigger entries, solid bodies pushing apart, bodies
 * following or writing back transforms, waking of resting bodies, and collider bounds. Tests place
 * objects through their transforms, step the scene, then read transforms, rigid bodies or a shared
 * log. Probes write one line per side of a pair, so one entry between two probed objects gives two
 * lines. Builders shared by the fixtures make the usual bodies, while tables of cases supply the
 * scene, the change or the hook action that a parameterised test runs. Changes made between steps
 * are expected to count from the next step on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/tween/tweens.hpp"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::RigidBody;
using engine::SceneObject;

using Log = std::vector<std::string>;

// Records "self:other" for every trigger entry its object gets, then runs an optional action.
class TriggerProbe : public engine::ComponentOf<TriggerProbe> {
public:
    TriggerProbe(Log* log, std::function<void(TriggerProbe&, Collider&)> action = {})
        : log_(log), action_(std::move(action)) {}
    void OnTriggerEntry(Collider& other) override {
        // Logged before the action runs, because the action may destroy or hide either object
        // whose name is read here.
        log_->push_back(Owner().Name() + ":" + other.Owner().Name());
        if (action_) action_(*this, other);
    }

private:
    // Not owned. Probes of several objects share one log, which is what makes the order of entries
    // across objects visible.
    Log* log_;
    std::function<void(TriggerProbe&, Collider&)> action_;
};

// Seconds per scene step. Expected distances follow from it: 10 steps at 1 m/s move a body 0.2 m.
constexpr float kStep = 0.02f;

// A scene and a log, with builders for the bodies the game uses.
struct Rig {
    // A warrior-like body: a dynamic (or kinematic) circle with a trigger probe.
    SceneObject& Body(const std::string& name, glm::vec3 at, float radius = 0.5f,
                      bool kinematic = false, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetPosition(at);
        o.AddComponent<RigidBody>().SetKinematic(kinematic);
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<TriggerProbe>(&log);
        return o;
    }
    // A collider without a rigid body (a pile, a wall, a weapon).
    SceneObject& Volume(const std::string& name, glm::vec3 at, float radius = 0.5f,
                        bool trigger = true, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        // A world position even under a parent: with a holder at x = -2, a volume placed at 0.5
        // stands at 0.5 and not at -1.5.
        o.GetTransform().SetPosition(at);
        o.AddComponent<CircleCollider>(radius).SetTrigger(trigger);
        o.AddComponent<TriggerProbe>(&log);
        return o;
    }
    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Step(kStep);
    }
    static float PlaneDistance(const SceneObject& a, const SceneObject& b) {
        const glm::vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
        // Height is left out because bodies collide in the x-z plane only; two default circles
        // just touch at a distance of 1.
        return std::hypot(d.x, d.z);
    }

    engine::Scene scene;
    Log log;
};

class PhysicsTest : public ::testing::Test, public Rig {};

// ---- trigger entries ----

TEST_F(PhysicsTest, TriggerEntryFiresOncePerEntryAndAgainAfterLeaving) {
    SceneObject& weapon = Volume("weapon", {-5, 0, 0});
    Body("enemy", {0, 0, 0});
    Steps();
    EXPECT_TRUE(log.empty());

    weapon.GetTransform().SetPosition({0.6f, 0, 0});
    // The radii add up to 1 and the centres are 0.6 apart, so the two overlap through all five
    // steps; an entry repeated on each step would give ten lines.
    Steps(5);
    EXPECT_EQ(log, (Log{"weapon:enemy", "enemy:weapon"}));

    weapon.GetTransform().SetPosition({3, 0, 0});
    // This step in between is needed: without it the world never sees the two apart, and the
    // return would not count as a new entry.
    Steps();
    weapon.GetTransform().SetPosition({0.6f, 0, 0});
    Steps();
    EXPECT_EQ(log.size(), 4u);
}

struct PairCase {
    const char* name;
    // Builds two overlapping objects named "a" and "b" (and whatever else the case needs).
    std::function<void(Rig&)> build;
    size_t entries;  // log lines after a few steps: 2 for one entry (both sides), 0 for none
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairs : public ::testing::TestWithParam<PairCase>, public Rig {};

TEST_P(TriggerPairs, FireOnlyBetweenDifferentBodiesTheLayersAllow) {
    GetParam().build(*this);
    // More than one step, so that an entry wrongly repeated while the overlap lasts shows up as
    // extra lines.
    Steps(3);
    EXPECT_EQ(log.size(), GetParam().entries) << ::testing::PrintToString(log);
}

// Circles have radius 0.5 unless given, so centres less than 1 m apart overlap: 0.5 and 0.3 do,
// 1.1 does not. Cases that expect 0 lines still place the shapes in reach, apart from the one
// about distance, so that only the rule under test can keep them silent.
const PairCase kPairCases[] = {
    {"TriggerOnDynamicBody",
     [](Rig& t) {
         t.Volume("a", {0.5f, 0, 0});
         t.Body("b", {0, 0, 0});
     },
     2},
    // Box2D itself never makes contacts between two non-dynamic bodies.
    {"TriggerOnKinematicBody",
     [](Rig& t) {
         t.Volume("a", {0.5f, 0, 0});
         t.Body("b", {0, 0, 0}, 0.5f, true);
     },
     2},
    {"TriggerOnStaticCollider",
     [](Rig& t) {
         // Neither object has a rigid body, so the entry may not depend on one being there.
         t.Volume("a", {0.5f, 0, 0});
         t.Volume("b", {0, 0, 0}, 0.5f, false);
     },
     2},
    {"TwoTriggersEnterOnce",
     [](Rig& t) {
         // Each of the two could report the other as its own trigger hit; the pair must still be
         // delivered once, giving 2 lines and not 4.
         t.Volume("a", {0.5f, 0, 0});
         t.Volume("b", {0, 0, 0});
     },
     2},
    // A weapon on a warrior gliding to its place (its body kinematic, its collider a trigger);
    // the warrior is made first, so the pair is the weapon's to keep.
    {"TriggerOnTriggerOfABody",
     [](Rig& t) {
         t.Body("b", {0, 0, 0}, 0.5f, true).GetComponent<Collider>()->SetTrigger(true);
         t.Volume("a", {0.5f, 0, 0});
     },
     2},
    {"TwoTriggersOfBodiesEnterOnce",
     [](Rig& t) {
         t.Body("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetTrigger(true);
         t.Body("b", {0, 0, 0}, 0.5f, true).GetComponent<Collider>()->SetTrigger(true);
     },
     2},
    {"SolidOnSolidIsNoEntry",
     [](Rig& t) {
         // They overlap and get pushed apart, but contact between two solids is no trigger entry.
         t.Body("a", {0.5f, 0, 0});
         t.Body("b", {0, 0, 0});
     },
     0},
    {"ApartIsNoEntry",
     [](Rig& t) {
         t.Volume("a", {1.1f, 0, 0});
         t.Body("b", {0, 0, 0});
     },
     0},
    // A warrior's weapon never hits the warrior holding it.
    {"WeaponOnItsOwnWarrior",
     [](Rig& t) {
         SceneObject& b = t.Body("b", {0, 0, 0});
         t.Volume("a", {0.3f, 0, 0}, 0.5f, true, &b);
     },
     0},
    {"WeaponOnItsWarriorThroughAHand",
     [](Rig& t) {
         engine::Scene& s = t.scene;
         SceneObject& b = t.Body("b", {0, 0, 0});
         // The hand has no body, so finding the weapon's holder means looking further up than the
         // direct parent.
         SceneObject& hand = s.CreateObject("hand", &b);
         t.Volume("a", {0.3f, 0, 0}, 0.5f, true, &hand);
     },
     0},
    {"TwoCollidersOfOneBody",
     [](Rig& t) {
         SceneObject& b = t.Body("b", {0, 0, 0});
         b.AddComponent<CircleCollider>(0.8f).SetTrigger(true);
     },
     0},
    {"WeaponOnAnotherWarrior",
     [](Rig& t) {
         // The holder stands 2 m from b, out of reach, so the lines can only come from its weapon.
         // Having a holder must shield the weapon from that holder alone.
         SceneObject& holder = t.Body("holder", {-2, 0, 0});
         t.Volume("a", {0.5f, 0, 0}, 0.5f, true, &holder);
         t.Body("b", {0, 0, 0}, 0.5f, true);
     },
     2},
    {"LayersForbidden",
     [](Rig& t) {
         engine::Scene& s = t.scene;
         t.Volume("a", {0.5f, 0, 0}).SetLayer("Pile");
         t.Body("b", {0, 0, 0}).SetLayer("Playable");
         // Set after the layers are assigned and still before the first step, so the pair must
         // never be reported.
         s.Physics().SetLayersCollide("Pile", "Playable", false);
     },
     0},
    {"LayersForbiddenElsewhere",
     [](Rig& t) {
         engine::Scene& s = t.scene;
         t.Volume("a", {0.5f, 0, 0}).SetLayer("Pile");
         t.Body("b", {0, 0, 0}).SetLayer("Playable");
         // Forbids a pair of layers that is not present here, which shows that the rule is looked
         // up per pair and does not silence the whole Pile layer.
         s.Physics().SetLayersCollide("Pile", "Default", false);
     },
     2},
    {"BoxTriggerOnCircle",
     [](Rig& t) {
         SceneObject& a = t.scene.CreateObject("a");
         // The box reaches 0.5 m towards the circle and the circle 0.5 m back, so 0.9 m is an
         // overlap.
         a.GetTransform().SetPosition({0.9f, 0, 0});
         a.AddComponent<BoxCollider>(glm::vec2(1, 1)).SetTrigger(true);
         a.AddComponent<TriggerProbe>(&t.log);
         t.Body("b", {0, 0, 0});
     },
     2},
    // Side by side, 1.1 m apart: only a box turned by 45 degrees reaches the other.
    {"TurnedBoxesReach",
     [](Rig& t) {
         for (const char* name : {"a", "b"}) {
             SceneObject& o = t.scene.CreateObject(name);
             o.GetTransform().SetPosition({name[0] == 'a' ? 0.0f : 1.1f, 0, 0});
             // Turned by 45 degrees, each box points a corner at the other and reaches 0.71 m
             // instead of 0.5 m: 1.41 m together, over the 1.1 m gap, where square boxes reach
             // only 1 m.
             o.GetTransform().SetEulerAngles({0, 45, 0});
             o.AddComponent<BoxCollider>(glm::vec2(1, 1)).SetTrigger(name[0] == 'a');
             o.AddComponent<TriggerProbe>(&t.log);
         }
     },
     2},
    {"SquareBoxesApart",
     [](Rig& t) {
         for (const char* name : {"a", "b"}) {
             SceneObject& o = t.scene.CreateObject(name);
             o.GetTransform().SetPosition({name[0] == 'a' ? 0.0f : 1.1f, 0, 0});
             o.AddComponent<BoxCollider>(glm::vec2(1, 1)).SetTrigger(name[0] == 'a');
             o.AddComponent<TriggerProbe>(&t.log);
         }
     },
     0},
    // Filters: each side's mask must hold a bit of the other's category.
    {"FiltersThatMeet",
     [](Rig& t) {
         // A filter is {category, mask}. Here a's mask 4 holds b's category 4, and b's mask 2
         // holds a's category 2, so both sides agree.
         t.Volume("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetFilter({2, 4});
         t.Body("b", {0, 0, 0}).GetComponent<Collider>()->SetFilter({4, 2});
     },
     2},
    {"TriggerMaskLacksTheOthersCategory",
     [](Rig& t) {
         // The mask has all 16 bits but the one for b's category. b would accept a, but one
         // refusing side is enough.
         t.Volume("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetFilter({2, 0xFFFF & ~4});
         t.Body("b", {0, 0, 0}).GetComponent<Collider>()->SetFilter({4, 0xFFFF});
     },
     0},
    {"OthersMaskLacksTheTriggersCategory",
     [](Rig& t) {
         t.Volume("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetFilter({2, 0xFFFF});
         // The refusal now comes from the solid side: mask 1 does not hold a's category 2, while a
         // would accept b.
         t.Body("b", {0, 0, 0}, 0.5f, true).GetComponent<Collider>()->SetFilter({4, 1});
     },
     0},
    {"TriggerOfBodiesMaskingNothing",
     [](Rig& t) {
         t.Body("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetTrigger(true);
         // b overlaps both others, 0.5 m from a and 0.71 m from c, but a mask of 0 meets no
         // category. The two lines must come from a and c, 0.5 m apart.
         t.Body("b", {0, 0, 0}, 0.5f, true).GetComponent<Collider>()->SetFilter({1, 0});
         t.Body("c", {0.5f, 0, 0.5f}, 0.5f, true).GetComponent<Collider>()->SetTrigger(true);
     },
     2},  // only a and c
    {"DisabledCollider",
     [](Rig& t) {
         t.Volume("a", {0.5f, 0, 0}).GetComponent<Collider>()->SetEnabled(false);
         t.Body("b", {0, 0, 0});
     },
     0},
    {"HiddenObject",
     [](Rig& t) {
         t.Volume("a", {0.5f, 0, 0});
         t.Body("b", {0, 0, 0}).SetActive(false);
     },
     0},
};

// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerPairs, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LayerChangeTakesEffectAtTheNextStep) {
    scene.Physics().SetLayersCollide("Pile", "Playable", false);
    SceneObject& pile = Volume("pile", {0, 0, 0});
    pile.SetLayer("Pile");
    SceneObject& unit = Body("unit", {5, 0, 0});
    unit.SetLayer("Playable");
    Steps();
    unit.GetTransform().SetPosition({0.2f, 0, 0});
    Steps(2);
    EXPECT_TRUE(log.empty());
    // Nothing moves here. The shapes already overlap, so the entry has to come from the layer
    // change alone.
    unit.SetLayer("Default");
    Steps();
    EXPECT_EQ(log, (Log{"pile:unit", "unit:pile"}));
}

TEST_F(PhysicsTest, ReparentedWeaponStopsHittingItsNewHolder) {
    SceneObject& weapon = Volume("weapon", {0.3f, 0, 0});
    SceneObject& warrior = Body("warrior", {0, 0, 0}, 0.5f, true);
    Steps();
    ASSERT_EQ(log.size(), 2u);
    // Moving out of reach first ends the old hit, so any further line would have to be a fresh
    // entry against the new holder.
    weapon.GetTransform().SetPosition({5, 0, 0});
    Steps();
    weapon.SetParent(&warrior, false);
    weapon.GetTransform().SetLocalPosition({0.3f, 0, 0});
    Steps(2);
    // The weapon overlaps the warrior again at 0.3 m, but its parent is now the warrior, so the
    // count stays at the two lines from before.
    EXPECT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
}

// ---- hooks that change the world while entries are delivered ----

struct HookCase {
    const char* name;
    // Runs inside the weapon's hook when it enters `other`.
    std::function<void(TriggerProbe& self, Collider& other)> action;
    Log expected;  // entries of the first step
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerHooks : public ::testing::TestWithParam<HookCase> {};

TEST_P(TriggerHooks, ChangingTheWorldInsideAHookIsSafe) {
    // Ids come from a free list, so what ran before can hand them out falling: the order of the
    // entries must follow the scene, not the ids.
    std::vector<std::unique_ptr<engine::Object>> spent(64);
    for (auto& o : spent) o = std::make_unique<engine::Object>();
    for (auto& o : spent) o.reset();  // the next objects take the highest ids first
    engine::Scene scene;
    Log log;
    // One weapon overlapping two enemies: two entries in the same pass.
    SceneObject& weapon = scene.CreateObject("weapon");
    weapon.AddComponent<CircleCollider>(0.5f).SetTrigger(true);
    // Must be added before the plain probe: the action has to run first for the second probe to
    // show that it is skipped.
    weapon.AddComponent<TriggerProbe>(&log, GetParam().action);
    weapon.AddComponent<TriggerProbe>(&log);  // hears nothing once the first hook ended the hit
    for (const char* name : {"e1", "e2"}) {
        SceneObject& e = scene.CreateObject(name);
        // Each enemy is 0.6 m from the weapon and so overlaps it, while the two are 1.2 m apart
        // and do not touch each other.
        e.GetTransform().SetPosition({name[1] == '1' ? -0.6f : 0.6f, 0, 0});
        e.AddComponent<RigidBody>();
        e.AddComponent<CircleCollider>(0.5f);
        e.AddComponent<TriggerProbe>(&log);
    }
    scene.Step(kStep);
    // The weapon's side of a pair is told before the enemy's. Each action ends the hit, so neither
    // the second probe nor the enemy logs it.
    EXPECT_EQ(log, GetParam().expected);
    for (int i = 0; i < 5; ++i) scene.Step(kStep);
    // Later steps may not deliver the enemy's side late either, so each line still has to start
    // with the weapon's name.
    for (const std::string& line : log) EXPECT_EQ(line.find("weapon"), 0u) << line;
}

// Each action invalidates something the running delivery pass still refers to. Actions that hit
// only the other object leave the weapon's second entry standing, so e2 is expected too. Those
// that destroy or hide the weapon must also cancel the entry already waiting for e2, leaving one
// line.
const HookCase kHookCases[] = {
    {"DestroyOther",
     [](TriggerProbe& self, Collider& other) { self.GetScene().Destroy(other.Owner()); },
     {"weapon:e1", "weapon:e2"}},
    {"DestroySelf",
     [](TriggerProbe& self, Collider&) { self.GetScene().Destroy(self.Owner()); },
     {"weapon:e1"}},
    {"HideOther",
     [](TriggerProbe&, Collider& other) { other.Owner().SetActive(false); },
     {"weapon:e1", "weapon:e2"}},
    {"DisableOtherCollider",
     [](TriggerProbe&, Collider& other) { other.SetEnabled(false); },
     {"weapon:e1", "weapon:e2"}},
    {"DestroyOtherRigidBody",
     [](TriggerProbe& self, Collider& other) {
         // The collider loses the body it hangs on in the middle of the pass, and its object is
         // then hidden so that the hit ends as well.
         self.GetScene().Destroy(*other.GetComponent<RigidBody>());
         other.Owner().SetActive(false);
     },
     {"weapon:e1", "weapon:e2"}},
    {"MakeOtherKinematicAndSelfSolid",
     [](TriggerProbe& self, Collider& other) {
         // Swaps the roles of the pair during delivery: the enemy turns into a trigger and the
         // weapon into a solid. Hiding the weapon afterwards is what drops the entry for e2.
         other.GetComponent<RigidBody>()->SetKinematic(true);
         other.SetTrigger(true);
         self.GetComponent<Collider>()->SetTrigger(false);
         self.Owner().SetActive(false);
     },
     {"weapon:e1"}},
};

INSTANTIATE_TEST_SUITE_P(Physics, TriggerHooks, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyedObjectsLeaveTheWorld) {
    SceneObject& weapon = Volume("weapon", {0, 0, 0});
    SceneObject& enemy = Body("enemy", {0.5f, 0, 0});
    Steps();
    // A collider without a rigid body gets a body of its own, so the weapon and the enemy make
    // two.
    const int bodies = scene.Physics().BodyCount();
    ASSERT_EQ(bodies, 2);
    scene.Destroy(enemy);
    Steps();
    EXPECT_EQ(scene.Physics().BodyCount(), 1);
    scene.Destroy(weapon);
    Steps();
    EXPECT_EQ(scene.Physics().BodyCount(), 0);
}

// ---- following transforms and writing back ----

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovedTransform) {
    SceneObject& boss = Body("boss", {0, 0, 0}, 0.5f, true);
    auto& rb = *boss.GetComponent<RigidBody>();
    Steps();
    // The height of 2 plays no part in the plane; only x and z are compared below.
    boss.GetTransform().SetPosition({0.1f, 2, 0.05f});
    Steps();
    EXPECT_NEAR(rb.Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(rb.Position().z, 0.05f, 1e-5f);
    // It moved there (pushing what stands in the way) rather than jumping.
    EXPECT_NEAR(rb.Velocity().x, 0.1f / kStep, 1e-3f);
    // The transform held still, so the speed has to drop to zero; if it were kept, the body would
    // drift away from its transform.
    Steps();
    EXPECT_EQ(rb.Velocity(), glm::vec3(0));
    // A far jump is a jump.
    boss.GetTransform().SetPosition({40, 0, 0});
    Steps();
    EXPECT_NEAR(rb.Position().x, 40, 1e-5f);
    // Covering 40 m in one step would mean 2000 m/s and would sweep up whatever lies between, so a
    // jump leaves no speed behind.
    EXPECT_EQ(rb.Velocity(), glm::vec3(0));
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnesOutOfItsWay) {
    SceneObject& boss = Body("boss", {-2, 0, 0}, 0.5f, true);
    SceneObject& unit = Body("unit", {0, 0, 0});
    Steps();
    for (int i = 0; i < 50; ++i) {
        // Small moves of 0.04 m a step, or 2 m/s, end at x = 0, where the unit began. The unit
        // must therefore be driven ahead by roughly the two radii, 1 m.
        boss.GetTransform().SetPosition({-2 + 0.04f * static_cast<float>(i + 1), 0, 0});
        Steps();
    }
    EXPECT_GT(unit.GetTransform().Position().x, 0.5f);
    EXPECT_GT(PlaneDistance(boss, unit), 0.95f);
}

// A thin blade moving faster in one step than the unit ahead of it is wide: the step's sweep
// must catch the unit (and push it on) rather than let the blade pass through it. The blade is a
// kinematic rigid body, or a solid volume following its transform on a body of its own.
TEST(PhysicsSweepTest, FastKinematicShapesDoNotPassThroughSmallBodies) {
    for (const bool ownBody : {false, true}) {
        SCOPED_TRACE(ownBody ? "solid volume" : "kinematic body");
        Rig rig;
        SceneObject& blade = ownBody ? rig.Volume("blade", {-0.3f, 0, 0}, 0.02f, false)
                                     : rig.Body("blade", {-0.3f, 0, 0}, 0.02f, true);
        SceneObject& unit = rig.Body("unit", {0, 0, 0}, 0.02f);
        rig.Steps();
        // Ten times the unit's width of 0.04 m, and the start and end places do not overlap the
        // unit, so only the path between them can reveal the hit.
        blade.GetTransform().SetPosition({0.1f, 0, 0});  // 0.4 m in one step
        rig.Steps();
        // A unit that was passed through would still be at 0, behind the blade at 0.1.
        EXPECT_GT(unit.GetTransform().Position().x, blade.GetTransform().Position().x);
    }
}

TEST_F(PhysicsTest, MovingAParentCarriesItsChildrensBodies) {
    SceneObject& root = scene.CreateObject("units");
    SceneObject& dyn = Body("dyn", {1, 0, 0}, 0.5f, false, &root);
    SceneObject& kin = Body("kin", {-1, 0, 0}, 0.5f, true, &root);
    SceneObject& weapon = Volume("weapon", {-1, 0, 1}, 0.2f, true, &root);
    SceneObject& target = Volume("target", {19, 0, 1}, 0.2f, false);
    Steps();
    // Moves the bodies only through their parent: dyn goes from 1 to 21 and kin from -1 to 19. The
    // dynamic body must take the new place instead of writing its old one back over it.
    root.GetTransform().SetPosition({20, 0, 0});
    Steps();
    EXPECT_NEAR(dyn.GetTransform().Position().x, 21, 1e-4f);
    EXPECT_NEAR(dyn.GetComponent<RigidBody>()->Position().x, 21, 1e-4f);
    EXPECT_NEAR(kin.GetComponent<RigidBody>()->Position().x, 19, 1e-4f);
    // The weapon lands on the target at (19, 0, 1). kin lands 1 m from it, with radii of 0.5 and
    // 0.2, so it does not touch the target.
    EXPECT_EQ(log, (Log{"weapon:target", "target:weapon"}));
    (void)weapon;
    (void)target;
}

// The enemy crowd: its units root is tweened, its units are bodies under it.
TEST_F(PhysicsTest, TweenedRootCarriesItsUnitsBodies) {
    SceneObject& root = scene.CreateObject("units");
    SceneObject& dyn = Body("dyn", {1, 0, 0}, 0.3f, false, &root);
    SceneObject& kin = Body("kin", {-1, 0, 0}, 0.3f, true, &root);
    Steps();
    scene.GetTweens().MoveTo(root.GetTransform(), {0, 0, 6}, 0.5f);
    // 40 steps are 0.8 s against a tween of 0.5 s, which leaves steps over for the bodies to catch
    // up before the tight checks.
    for (int i = 0; i < 40; ++i) {
        Steps();
        // Each frame's physics brings the bodies to where the last tween step put them.
        EXPECT_NEAR(dyn.GetComponent<RigidBody>()->Position().z, dyn.GetTransform().Position().z,
                    0.5f);
    }
    // The units keep their offsets under the root. If a dynamic body wrote back a stale place, it
    // would work against the tween and the unit would end short of z = 6.
    EXPECT_NEAR(dyn.GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(dyn.GetTransform().Position().z, 6, 1e-4f);
    EXPECT_NEAR(dyn.GetComponent<RigidBody>()->Position().z, 6, 1e-4f);
    EXPECT_NEAR(kin.GetComponent<RigidBody>()->Position().z, 6, 1e-4f);
    EXPECT_NEAR(kin.GetComponent<RigidBody>()->Position().x, -1, 1e-4f);
}

TEST_F(PhysicsTest, DynamicBodyWritesBackItsPlanePosition) {
    SceneObject& unit = Body("unit", {0, 0.7f, 0});
    auto& rb = *unit.GetComponent<RigidBody>();
    // The upward 5 must be dropped, since bodies move in the plane only.
    rb.SetVelocity({1, 5, -2});
    Steps(10);
    const glm::vec3 p = unit.GetTransform().Position();
    // Ten steps are 0.2 s, so 1 m/s gives 0.2 and -2 m/s gives -0.4.
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);
    EXPECT_NEAR(p.z, -0.4f, 1e-4f);
    // Compared exactly: writing back x and z must leave the height alone, without even a rounding
    // error.
    EXPECT_EQ(p.y, 0.7f);
    EXPECT_EQ(rb.Velocity().y, 0);
    // Code moving the transform is kept: the body is carried there.
    unit.GetTransform().SetPosition({5, 0.7f, 5});
    // Stops the body so that the next step adds no movement of its own to the new place.
    rb.SetVelocity({0, 0, 0});
    Steps();
    EXPECT_EQ(unit.GetTransform().Position(), glm::vec3(5, 0.7f, 5));
}

// The benchmarks' count of shapes Box2D's broad phase put back in its tree.
TEST_F(PhysicsTest, BroadPhaseWatchCountsOnlyShapesThatLeftTheirBoxes) {
    SceneObject& still = Body("still", {0, 0, 0});
    SceneObject& moved = Body("moved", {5, 0, 0});
    // New shapes enter the tree during the first steps; counting starts only after they have
    // settled there.
    Steps(3);
    scene.Physics().WatchBroadPhase(true);
    Steps();
    EXPECT_EQ(scene.Physics().BroadPhaseShapes(), 2);
    EXPECT_EQ(scene.Physics().BroadPhaseReinserts(), 0);
    // Box2D keeps each shape in a box slightly larger than itself and puts it back in the tree
    // only when it leaves that box. A 3 m move does leave it; the shape standing still must not be
    // counted.
    moved.GetTransform().SetPosition({8, 0, 0});
    Steps();
    EXPECT_EQ(scene.Physics().BroadPhaseReinserts(), 1);
    EXPECT_EQ(still.GetTransform().Position(), glm::vec3(0));
}

TEST_F(PhysicsTest, AccelerationActsForOneStepWhateverTheMass) {
    for (float mass : {1.0f, 50.0f}) {
        // Both units stay in the same scene, so they are set far apart, at z = 10 and z = 500.
        SceneObject& unit = Body("unit", {0, 0, 10 * mass});
        auto& rb = *unit.GetComponent<RigidBody>();
        rb.SetMass(mass);
        rb.AddAcceleration({10, 0, 0});
        Steps(3);
        // One step of 10 m/s2 gives 0.2 m/s. Acting on all three steps would give 0.6, and
        // treating it as a force would give the mass of 50 only 0.004.
        EXPECT_NEAR(rb.Velocity().x, 10 * kStep, 1e-5f) << mass;
    }
}

TEST_F(PhysicsTest, TwoDynamicCirclesPushedTogetherSeparate) {
    SceneObject& a = Body("a", {-0.2f, 0, 0});
    // The small offset in z makes the push slanted, so the pair may slide around each other; that
    // is why only the distance is checked and not the sides.
    SceneObject& b = Body("b", {0.2f, 0, 0.1f});
    const glm::quat facing = a.GetTransform().Rotation();
    for (int i = 0; i < 60; ++i) {
        // Given again before each step, because the contact takes the speed away. The bodies must
        // separate although both keep pressing inwards.
        a.GetComponent<RigidBody>()->SetVelocity({1, 0, 0});
        b.GetComponent<RigidBody>()->SetVelocity({-1, 0, 0});
        Steps();
    }
    EXPECT_GT(PlaneDistance(a, b), 0.97f);
    // Contacts never turn a warrior.
    EXPECT_EQ(a.GetTransform().Rotation(), facing);
}

TEST_F(PhysicsTest, SolidLayersTheMatrixForbidsPassThrough) {
    scene.Physics().SetLayersCollide("Playable", "Default", false);
    SceneObject& a = Body("a", {-0.2f, 0, 0});
    a.SetLayer("Playable");
    SceneObject& b = Body("b", {0.2f, 0, 0});
    Steps(20);
    // Overlapping by 0.6 m for 20 steps without moving: the forbidden pair must create no push at
    // all.
    EXPECT_NEAR(PlaneDistance(a, b), 0.4f, 1e-5f);
    scene.Physics().SetLayersCollide("Playable", "Default", true);
    // From the very next step: Box2D on its own finds refiltered pairs only after that step's
    // solve.
    Steps();
    EXPECT_GT(PlaneDistance(a, b), 0.4f + 1e-4f) << "pushed at the next step";
    Steps(29);
    EXPECT_GT(PlaneDistance(a, b), 0.97f);
}

TEST_F(PhysicsTest, SolidFiltersThatDoNotMeetPassThroughUntilChanged) {
    SceneObject& a = Body("a", {-0.2f, 0, 0});
    // Only a refuses b here, while b would accept a. As with triggers, one refusing side is enough
    // to let solids pass.
    a.GetComponent<Collider>()->SetFilter({2, 0xFFFF & ~4});
    SceneObject& b = Body("b", {0.2f, 0, 0});
    b.GetComponent<Collider>()->SetFilter({4, 0xFFFF});
    Steps(20);
    EXPECT_NEAR(PlaneDistance(a, b), 0.4f, 1e-5f);
    a.GetComponent<Collider>()->SetFilter({2, 0xFFFF});
    Steps();
    EXPECT_GT(PlaneDistance(a, b), 0.4f + 1e-4f) << "pushed at the next step";
}

TEST_F(PhysicsTest, TriggerFlippedToSolidAndBack) {
    SceneObject& a = Body("a", {-0.2f, 0, 0});
    SceneObject& b = Body("b", {0.2f, 0, 0});
    auto& body = *a.GetComponent<Collider>();
    body.SetTrigger(true);  // tweened to its slot: overlaps without pushing
    Steps(10);
    EXPECT_NEAR(PlaneDistance(a, b), 0.4f, 1e-5f);
    EXPECT_EQ(log.size(), 2u);
    body.SetTrigger(false);
    Steps(30);
    EXPECT_GT(PlaneDistance(a, b), 0.97f);
    body.SetTrigger(true);
    // The two were pushed about 1 m apart while solid, which ended the first overlap; putting b
    // back 0.3 m away starts a new one.
    b.GetTransform().SetPosition(a.GetTransform().Position() + glm::vec3(0.3f, 0, 0));
    Steps(5);
    EXPECT_NEAR(PlaneDistance(a, b), 0.3f, 1e-5f);
    // Two lines more than before: turning solid and being pushed apart added none, and the second
    // overlap added one entry for both sides.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTest, CollidersFollowTheirRigidBodyBeingAddedAndRemoved) {
    SceneObject& unit = scene.CreateObject("unit");
    unit.AddComponent<CircleCollider>(0.5f);
    unit.AddComponent<TriggerProbe>(&log);
    SceneObject& other = Body("other", {0.4f, 0, 0});
    Steps(20);  // a solid collider of its own is immovable: the other one moves away
    EXPECT_NEAR(unit.GetTransform().Position().x, 0, 1e-6f);
    EXPECT_GT(other.GetTransform().Position().x, 0.95f);

    auto& rb = unit.AddComponent<RigidBody>();
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_GT(unit.GetTransform().Position().x, 0.05f);
    // Still two: the collider left its own immovable body for the new one, and the old body must
    // be gone.
    EXPECT_EQ(scene.Physics().BodyCount(), 2);

    // Without the rigid body the collider goes back to an immovable body of its own, so the unit
    // must stop dead where it is.
    scene.Destroy(rb);
    Steps(2);
    const float x = unit.GetTransform().Position().x;
    Steps(5);
    // Exact equality, as even the smallest remaining drift would show that the old velocity lives
    // on.
    EXPECT_EQ(unit.GetTransform().Position().x, x);
    EXPECT_EQ(scene.Physics().BodyCount(), 2);
}

TEST_F(PhysicsTest, ClonesGetTheirOwnBodiesWithTheSettings) {
    SceneObject& tmpl = scene.CreateTemplate("warrior");
    auto& trb = tmpl.AddComponent<RigidBody>();
    trb.SetMass(3);
    trb.SetLinearDamping(2);
    tmpl.AddComponent<CircleCollider>(0.12f).SetHeight(1.8f);
    Steps();
    // A template is only a pattern for clones and must not take part in the simulation, even after
    // a step.
    EXPECT_EQ(scene.Physics().BodyCount(), 0);
    SceneObject& a = scene.Clone(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Cloned from the first clone and not from the template, so mass, damping and height have to
    // survive a second copy.
    SceneObject& b = scene.Clone(a, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    a.GetComponent<RigidBody>()->SetVelocity({1, 0, 0});
    Steps();
    EXPECT_EQ(scene.Physics().BodyCount(), 2);
    EXPECT_EQ(b.GetComponent<RigidBody>()->Mass(), 3);
    EXPECT_EQ(b.GetComponent<RigidBody>()->LinearDamping(), 2);
    // Only a was given a speed; a body shared between the clones would move b as well.
    EXPECT_EQ(b.GetComponent<RigidBody>()->Velocity(), glm::vec3(0));
    EXPECT_EQ(b.GetComponent<CircleCollider>()->Height(), 1.8f);
    EXPECT_EQ(b.GetTransform().Position(), glm::vec3(3, 0, 0));
    EXPECT_GT(a.GetTransform().Position().x, 0);
}

// Bodies standing still on a layer that touches nothing rest (Box2D skips them); each case
// changes one thing that must bring them back into the simulation. Two resting bodies that
// start to touch are woken by nothing in Box2D itself.
struct WakeCase {
    const char* name;
    std::function<void(Rig&, SceneObject& a, SceneObject& b)> change;
    std::function<void(Rig&, SceneObject& a, SceneObject& b)> check;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class RestingBodies : public ::testing::TestWithParam<WakeCase>, public Rig {};

TEST_P(RestingBodies, WakeWhenTheyMayMoveOrTouchAgain) {
    // Forbids Pile against itself and against Default. Both are needed: the two bodies are on
    // Pile, and the LayerChanged case relies on moving both of them off it.
    for (const char* layer : {"Default", "Pile"})
        scene.Physics().SetLayersCollide("Pile", layer, false);
    SceneObject& a = Body("a", {0, 0, 0});
    SceneObject& b = Body("b", {0.4f, 0, 0});
    a.SetLayer("Pile");
    b.SetLayer("Pile");
    Steps(10);
    ASSERT_NEAR(PlaneDistance(a, b), 0.4f, 1e-6f) << "nothing pushes on that layer";
    // No step runs between the change and the check, so a change that needs time to act steps the
    // rig itself.
    GetParam().change(*this, a, b);
    GetParam().check(*this, a, b);
}

// Gives the pair 0.6 s to separate from 0.4 m. Touching is 1 m; 0.97 leaves room for the small
// overlap the solver tolerates.
void PushedApart(Rig& rig, SceneObject& a, SceneObject& b) {
    rig.Steps(30);
    EXPECT_GT(Rig::PlaneDistance(a, b), 0.97f);
}

const WakeCase kWakeCases[] = {
    {"LayerChanged",
     [](Rig&, SceneObject& a, SceneObject& b) {
         // Both have to change: with only one on Default, the pair would be Pile against Default,
         // which is still forbidden.
         a.SetLayer("Default");
         b.SetLayer("Default");
     },
     PushedApart},
    {"LayersAllowedToCollide",
     [](Rig& rig, SceneObject&, SceneObject&) {
         rig.scene.Physics().SetLayersCollide("Pile", "Pile", true);
     },
     PushedApart},
    {"GivenAVelocity",
     [](Rig& rig, SceneObject& a, SceneObject&) {
         for (int i = 0; i < 10; ++i) {
             a.GetComponent<RigidBody>()->SetVelocity({0, 0, 1});
             rig.Steps();
         }
     },
     [](Rig&, SceneObject& a, SceneObject&) {
         // 10 steps of 0.02 s at 1 m/s. The full distance is expected, so waking the body may not
         // cost it the first step.
         EXPECT_NEAR(a.GetTransform().Position().z, 0.2f, 1e-5f);
     }},
    {"MovedFromOutsideThenTouching",
     [](Rig& rig, SceneObject& a, SceneObject& b) {
         // Both move together and stay 0.4 m apart on a layer that touches nothing, so the bodies
         // must follow their transforms without any contact to wake them.
         a.GetTransform().SetPosition({0, 0, 3});
         b.GetTransform().SetPosition({0.4f, 0, 3});
         rig.Steps(5);
         EXPECT_EQ(a.GetComponent<RigidBody>()->Position(), glm::vec3(0, 0, 3));
         rig.scene.Physics().SetLayersCollide("Pile", "Pile", true);
     },
     PushedApart},
};

INSTANTIATE_TEST_SUITE_P(Physics, RestingBodies, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bodies pressed together (a crowd standing in its pile) rest once they have settled; each case
// brings something into the resting group that must push it apart again. Box2D tests no contact
// between two resting bodies and sees no transform moved from outside.
struct PressCase {
    const char* name;
    // Given the resting pair under `pile` and a body resting alone at (3, 0, 0), makes something
    // overlap them; returns what must end up clear of the pair.
    std::function<SceneObject&(Rig&, SceneObject& pile, SceneObject& a, SceneObject& lone)> change;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PressedBodies : public ::testing::TestWithParam<PressCase>, public Rig {};

TEST_P(PressedBodies, RestAndArePushedApartByWhatComesIn) {
    SceneObject& pile = scene.CreateObject("pile");
    SceneObject& a = Body("a", {0, 0, 0}, 0.5f, false, &pile);
    // 0.9 m apart is a 0.1 m overlap, so the pair is first pushed out to touching and then comes
    // to rest pressed together.
    SceneObject& b = Body("b", {0.9f, 0, 0}, 0.5f, false, &pile);
    SceneObject& lone = Body("lone", {3, 0, 0});
    // Told to stand, as warriors in a pile are every step, until they have settled and rested.
    for (int i = 0; i < 120; ++i) {
        // Setting a zero speed on each step must not count as movement, or a standing crowd would
        // never come to rest.
        for (SceneObject* o : {&a, &b}) o->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
        Steps();
    }
    ASSERT_NEAR(PlaneDistance(a, b), 1, 0.02f) << "pushed apart to touching";
    // Without this check a case could pass simply because the bodies had never gone to rest.
    for (const SceneObject* o : {&a, &b, &lone})
        ASSERT_TRUE(o->GetComponent<RigidBody>()->IsResting()) << o->Name();
    SceneObject& intruder = GetParam().change(*this, pile, a, lone);
    Steps(30);
    for (const SceneObject* o : {&a, &b}) {
        if (o == &intruder) continue;
        EXPECT_GT(PlaneDistance(*o, intruder), 0.97f) << o->Name();
    }
    EXPECT_GT(PlaneDistance(a, b), 0.97f);
}

const PressCase kPressCases[] = {
    {"OneMovedFromOutside",
     [](Rig&, SceneObject&, SceneObject& a, SceneObject& lone) -> SceneObject& {
         // 0.6 m from the lone body, an overlap of 0.4 m. Neither body moved by itself; only the
         // transform was changed from outside.
         a.GetTransform().SetPosition({2.4f, 0, 0});
         return lone;
     }},
    {"TheirParentMoved",
     [](Rig&, SceneObject& pile, SceneObject&, SceneObject& lone) -> SceneObject& {
         // Carries the pair along so that b ends about half a metre from the lone body. Neither
         // child's own transform is set, so the move has to be noticed through the parent.
         pile.GetTransform().SetPosition({1.6f, 0, 0.2f});
         return lone;
     }},
    {"TheLoneBodyMovedFromOutside",
     [](Rig&, SceneObject&, SceneObject&, SceneObject& lone) -> SceneObject& {
         lone.GetTransform().SetPosition({1.5f, 0, 0.3f});
         return lone;
     }},
    {"TheLoneBodyWalksIn",
     [](Rig& rig, SceneObject&, SceneObject&, SceneObject& lone) -> SceneObject& {
         for (int i = 0; i < 40; ++i) {
             lone.GetComponent<RigidBody>()->SetVelocity({-1, 0, 0});
             rig.Steps();
         }
         lone.GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
         return lone;
     }},
    {"AKinematicBodyFollowsItsTransformIn",
     [](Rig& rig, SceneObject&, SceneObject&, SceneObject& lone) -> SceneObject& {
         lone.GetComponent<RigidBody>()->SetKinematic(true);
         // Lets the body come to rest as a kinematic one first; the moves below then have to wake
         // it as well as the pair.
         rig.Steps(40);
         for (int i = 1; i <= 20; ++i) {
             // 20 moves of 0.08 m bring it from 3 to 1.4, well into b, which stood near 1.
             lone.GetTransform().SetPosition({3 - 0.08f * static_cast<float>(i), 0, 0});
             rig.Steps();
         }
         return lone;
     }},
    {"ASolidVolumeJumpsIn",
     [](Rig& rig, SceneObject&, SceneObject&, SceneObject& lone) -> SceneObject& {
         // The lone body is replaced by a collider without a rigid body, so the intruder here is
         // an immovable body that jumps in and then stands still. It is returned in place of the
         // destroyed one.
         rig.scene.Destroy(lone);
         SceneObject& wall = rig.Volume("wall", {3, 0, 0}, 0.5f, false);
         rig.Steps(40);
         wall.GetTransform().SetPosition({1.6f, 0, 0});
         return wall;
     }},
};

INSTANTIATE_TEST_SUITE_P(Physics, PressedBodies, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A warrior tweened to its slot: a kinematic trigger, resting while its transform holds still.
TEST_F(PhysicsTest, RestingKinematicTriggerFollowsOnceItsTransformMoves) {
    SceneObject& unit = Body("unit", {0, 0, 0}, 0.2f, true);
    unit.GetComponent<Collider>()->SetTrigger(true);
    Volume("target", {0, 0, 2}, 0.2f, false);
    // Long enough for the body to settle at its place, so the first move below has to be followed
    // at once, in the same step.
    Steps(10);
    for (int i = 1; i <= 20; ++i) {
        unit.GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        Steps();
        EXPECT_NEAR(unit.GetComponent<RigidBody>()->Position().z, 0.1f * static_cast<float>(i),
                    1e-5f);
    }
    // The radii add up to 0.4, so the unit is inside the target for the last few moves up to z =
    // 2; that is still a single entry.
    EXPECT_EQ(log, (Log{"unit:target", "target:unit"}));
}

TEST_F(PhysicsTest, SameInputsGiveTheSameCrowd) {
    // Builds a scene of its own per call, so nothing can carry over from the first run to the
    // second.
    auto run = [] {
        engine::Scene s;
        std::vector<RigidBody*> bodies;
        for (int i = 0; i < 40; ++i) {
            SceneObject& o = s.CreateObject("u");
            // Rows of seven at 0.2 m spacing; body 8 stands at column 1, row 1, or (0.2, 0.2).
            // Circles of radius 0.12 are 0.24 wide, so neighbours overlap from the start and there
            // are many contacts to solve.
            o.GetTransform().SetPosition(
                {static_cast<float>(i % 7) * 0.2f, 0, static_cast<float>(i / 7) * 0.2f});
            bodies.push_back(&o.AddComponent<RigidBody>());
            o.AddComponent<CircleCollider>(0.12f);
        }
        for (int step = 0; step < 50; ++step) {
            // Pulls each body towards the origin with a speed equal to its distance, which keeps
            // the crowd pressed together throughout.
            for (RigidBody* rb : bodies) rb->SetVelocity(-rb->GetTransform().Position());
            s.Step(kStep);
        }
        std::vector<glm::vec3> out;
        for (RigidBody* rb : bodies) out.push_back(rb->GetTransform().Position());
        return out;
    };
    // Exact comparison on purpose: an order of contacts that depended on ids or addresses could
    // change the last bits and would be caught here.
    EXPECT_EQ(run(), run());
}

TEST_F(PhysicsTest, ShapesScaledToNothingStayFinite) {
    SceneObject& unit = Body("unit", {0, 0, 0});
    unit.AddComponent<BoxCollider>(glm::vec2(1, 1));
    // Both the circle and the box shrink to nothing, with another body 1 mm away, where dividing
    // by a size or a distance could give NaN or infinity.
    unit.GetTransform().SetLocalScale(glm::vec3(0));
    Body("other", {0.001f, 0, 0});
    Steps(5);
    const glm::vec3 p = unit.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    unit.GetTransform().SetLocalScale(glm::vec3(1));
    // The shapes must also come back: at full scale the two overlap almost completely and have to
    // be pushed apart.
    Steps(30);
    EXPECT_GT(PlaneDistance(unit, *scene.FindObject("other")), 0.97f);
}

// ---- bounds ----

struct BoundsCase {
    const char* name;
    std::function<Collider&(engine::Scene&)> build;
    engine::Bounds3 expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class ColliderBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ColliderBounds, CoverTheVolumeInWorldSpace) {
    engine::Scene scene;
    // No step is run, so the bounds have to come from the transform and the collider's settings,
    // not from a simulated body.
    const engine::Bounds3 b = GetParam().build(scene).Bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], GetParam().expected.min[i], 1e-5f) << "min " << i;
        EXPECT_NEAR(b.max[i], GetParam().expected.max[i], 1e-5f) << "max " << i;
    }
}

const BoundsCase kBoundsCases[] = {
    {"Circle",
     [](engine::Scene& s) -> Collider& {
         SceneObject& o = s.CreateObject("o");
         o.GetTransform().SetPosition({1, 2, 3});
         auto& c = o.AddComponent<CircleCollider>(0.5f);
         c.SetHeight(2);
         // The volume starts at 2 + 0.25 = 2.25 and ends 2 m higher, at 4.25.
         c.SetBaseY(0.25f);
         return c;
     },
     {{0.5f, 2.25f, 2.5f}, {1.5f, 4.25f, 3.5f}}},
    // A turn moves the offset centre but not a circle's reach.
    {"CircleOffsetTurned",
     [](engine::Scene& s) -> Collider& {
         SceneObject& o = s.CreateObject("o");
         o.GetTransform().SetEulerAngles({0, 90, 0});
         auto& c = o.AddComponent<CircleCollider>(0.5f);
         // The quarter turn about y carries the centre from z = 1 to x = 1, so the x range becomes
         // 0.5 to 1.5.
         c.SetCenter({0, 1});  // one metre ahead
         return c;
     },
     {{0.5f, 0, -0.5f}, {1.5f, 1, 0.5f}}},
    {"CircleScaledByParent",
     [](engine::Scene& s) -> Collider& {
         SceneObject& p = s.CreateObject("p");
         // A circle cannot become an ellipse, so the larger of the x and z scales counts for both:
         // 0.5 * 2 = 1. The height takes the y scale, 2 * 3 = 6.
         p.GetTransform().SetLocalScale({2, 3, 1});
         SceneObject& o = s.CreateObject("o", &p);
         auto& c = o.AddComponent<CircleCollider>(0.5f);
         c.SetHeight(2);
         return c;
     },
     {{-1, 0, -1}, {1, 6, 1}}},
    {"Box",
     [](engine::Scene& s) -> Collider& {
         SceneObject& o = s.CreateObject("o");
         o.GetTransform().SetPosition({0, 0, 10});
         // The two sizes are full sides along x and z, so the reach is 1 and 2 m from the centre,
         // giving z from 8 to 12.
         auto& c = o.AddComponent<BoxCollider>(glm::vec2(2, 4));
         c.SetHeight(3);
         return c;
     },
     {{-1, 0, 8}, {1, 3, 12}}},
    // The boss reach rule reads the z extent: a quarter turn swaps the box's sides.
    {"BoxQuarterTurn",
     [](engine::Scene& s) -> Collider& {
         SceneObject& o = s.CreateObject("o");
         o.GetTransform().SetEulerAngles({0, 90, 0});
         return o.AddComponent<BoxCollider>(glm::vec2(2, 4));
     },
     {{-2, 0, -1}, {2, 1, 1}}},
    {"BoxEighthTurnScaled",
     [](engine::Scene& s) -> Collider& {
         SceneObject& o = s.CreateObject("o");
         // Half the diagonal of a unit square is 0.707; doubled by the scale it is the square root
         // of 2. The default height of 1 doubles to 2.
         o.GetTransform().SetEulerAngles({0, 45, 0});
         o.GetTransform().SetLocalScale({2, 2, 2});
         return o.AddComponent<BoxCollider>(glm::vec2(1, 1));
     },
     {{-std::sqrt(2.0f), 0, -std::sqrt(2.0f)}, {std::sqrt(2.0f), 2, std::sqrt(2.0f)}}},
};

INSTANTIATE_TEST_SUITE_P(Physics, ColliderBounds, ::testing::ValuesIn(kBoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
