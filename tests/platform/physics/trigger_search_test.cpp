#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

using engine::PhysicsWorld;
using Log = std::vector<std::string>;

class EntryLog : public engine::ComponentOf<EntryLog> {
public:
    explicit EntryLog(Log* log) : log_(log) {}
    void OnTriggerEntry(engine::Collider& other) override {
        log_->push_back(Owner().Name() + ":" + other.Owner().Name());
    }

private:
    Log* log_;
};

// A random crowd of everything a trigger can meet: bodies of each kind, bare volumes, circles
// and turned boxes, layers that do and do not touch, filters that do and do not meet, a wall over
// the whole field, a few shapes far off, and bare blades at the end of scaled arms that swing
// under bodies (a weapon); everything wanders for some steps. Returns every entry in the order
// delivered.
Log PlayLayout(unsigned seed, float field, PhysicsWorld::TriggerSearch search) {
    engine::Scene scene;
    scene.Physics().SetTriggerSearch(search);
    scene.Physics().SetLayersCollide("weapons", "weapons", false);
    scene.Physics().SetLayersCollide("loot", "weapons", false);
    const char* layers[] = {"Default", "weapons", "loot"};
    for (const char* layer : {"Default", "weapons", "loot", "blades"})
        scene.Physics().SetLayersCollide("blades", layer, false);
    Log log;
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution(lo, hi)(random);
    };
    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Transform*> arms;
    for (int i = 0; i < 300; ++i) {
        const bool far = i % 50 == 0;
        engine::SceneObject& o = scene.CreateObject("o" + std::to_string(i));
        o.SetLayer(layers[random() % 3]);
        o.GetTransform().SetPosition(
            far ? glm::vec3(uniform(200, 400), 0, uniform(-400, 400))
                : glm::vec3(uniform(-field, field), 0, uniform(-field, field)));
        o.GetTransform().SetEulerAngles({0, uniform(0, 360), 0});
        const unsigned kind = random() % 4;  // 0 dynamic, 1 kinematic, 2 static, 3 bare
        if (kind < 2) o.AddComponent<engine::RigidBody>().SetKinematic(kind == 1);
        engine::Collider& c =
            random() % 3 == 0 ? static_cast<engine::Collider&>(o.AddComponent<engine::BoxCollider>(
                                    glm::vec2(uniform(0.05f, 1.2f), uniform(0.05f, 1.2f))))
                              : o.AddComponent<engine::CircleCollider>(uniform(0.02f, 0.6f));
        c.SetTrigger(kind == 3 || random() % 2 == 0);
        // Four categories, each meeting some of them: the grid files them apart.
        if (random() % 2 == 0) {
            const auto category = static_cast<uint16_t>(1u << (random() % 4));
            c.SetFilter({category, static_cast<uint16_t>(random() % 16)});
        }
        o.AddComponent<EntryLog>(&log);
        objects.push_back(&o);
        if (kind < 2 && random() % 2 == 0) {
            // Shoulder, arm, blade: offsets and scales of their own, the arm turned every step.
            // Blades meet only armed bodies, so no bare trigger meets them (as weapons do).
            o.SetLayer("armed");
            o.GetTransform().SetLocalScale(glm::vec3(uniform(0.5f, 3)));
            engine::SceneObject& shoulder = scene.CreateObject(o.Name() + ".shoulder", &o);
            shoulder.GetTransform().SetLocalPosition({uniform(-0.3f, 0.3f), 1, 0});
            shoulder.GetTransform().SetLocalScale({uniform(0.5f, 4), uniform(0.5f, 4), 1});
            engine::SceneObject& arm = scene.CreateObject(o.Name() + ".arm", &shoulder);
            arm.GetTransform().SetLocalPosition({0, 0, uniform(0.1f, 0.5f)});
            arm.GetTransform().SetLocalScale(glm::vec3(uniform(0.5f, 1.5f)));
            engine::SceneObject& blade = scene.CreateObject(o.Name() + ".blade", &arm);
            blade.SetLayer("blades");
            blade.GetTransform().SetLocalPosition({0, uniform(0.2f, 0.8f), 0});
            blade.AddComponent<engine::CircleCollider>(uniform(0.02f, 0.2f)).SetTrigger(true);
            blade.AddComponent<EntryLog>(&log);
            arms.push_back(&arm.GetTransform());
        }
    }
    engine::SceneObject& wall = scene.CreateObject("wall");
    wall.AddComponent<engine::BoxCollider>(glm::vec2(30, 0.5f)).SetTrigger(true);
    wall.AddComponent<EntryLog>(&log);
    scene.Start();
    for (int step = 0; step < 40; ++step) {
        for (engine::SceneObject* o : objects) {
            const glm::vec3 p = o->GetTransform().Position();
            o->GetTransform().SetPosition(p +
                                          glm::vec3(uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f)));
        }
        for (engine::Transform* arm : arms)
            arm->SetLocalEulerAngles({uniform(-90, 90), uniform(0, 360), uniform(-90, 90)});
        scene.Step(0.02f);
    }
    return log;
}

// The grid the world uses for many triggers finds what a tree query for each would, in the
// same order.
TEST(TriggerSearch, GridFindsTheEntriesTreeQueriesFind) {
    // Packed, and spread out so that most blades reach nothing.
    for (const float field : {6.0f, 20.0f}) {
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", field " << field);
            const Log byTree = PlayLayout(seed, field, PhysicsWorld::TriggerSearch::kTreeQueries);
            ASSERT_GT(byTree.size(), 100u);  // the layout really meets
            EXPECT_EQ(PlayLayout(seed, field, PhysicsWorld::TriggerSearch::kGrid), byTree);
            EXPECT_EQ(PlayLayout(seed, field, PhysicsWorld::TriggerSearch::kAuto), byTree);
        }
    }
}

// A blade at the end of an arm under a body is placed only when something may be within its
// reach, worked out from the offsets and scales on the way; each case puts the reach in one of
// them, and a target exactly where the blade's shape stands must still be found.
struct ReachCase {
    const char* name;
    float bodyScale, shoulderScale;
    glm::vec3 armOffset;
    glm::vec2 bladeCentre;
    bool bodyMoves = true;  // the body has a rigid body: the blade's reach is bounded from it
};

Log StrikeAtReach(const ReachCase& c, PhysicsWorld::TriggerSearch search) {
    engine::Scene scene;
    scene.Physics().SetTriggerSearch(search);
    for (const char* layer : {"Default", "blades"})
        scene.Physics().SetLayersCollide("blades", layer, false);
    Log log;
    engine::SceneObject& body = scene.CreateObject("body");
    body.SetLayer("armed");
    body.GetTransform().SetPosition({10, 0, -5});
    body.GetTransform().SetEulerAngles({0, 70, 0});
    body.GetTransform().SetLocalScale(glm::vec3(c.bodyScale));
    if (c.bodyMoves) body.AddComponent<engine::RigidBody>().SetKinematic(true);
    body.AddComponent<engine::CircleCollider>(0.05f);
    engine::SceneObject& shoulder = scene.CreateObject("shoulder", &body);
    shoulder.GetTransform().SetLocalScale(glm::vec3(c.shoulderScale));
    engine::SceneObject& arm = scene.CreateObject("arm", &shoulder);
    arm.GetTransform().SetLocalPosition(c.armOffset);
    arm.GetTransform().SetLocalEulerAngles({30, 40, 0});
    engine::SceneObject& blade = scene.CreateObject("blade", &arm);
    blade.SetLayer("blades");
    auto& edge = blade.AddComponent<engine::CircleCollider>(0.05f);
    edge.SetCenter(c.bladeCentre);
    edge.SetTrigger(true);
    blade.AddComponent<EntryLog>(&log);
    const glm::vec3 at = edge.Bounds().Center();
    engine::SceneObject& target = scene.CreateObject("target");
    target.SetLayer("armed");
    target.GetTransform().SetPosition(at);
    target.AddComponent<engine::CircleCollider>(0.05f);
    target.AddComponent<EntryLog>(&log);
    scene.Start();
    for (int step = 0; step < 3; ++step) scene.Step(0.02f);
    return log;
}

TEST(TriggerSearch, BladesAreFoundAtTheFullReachOfTheirArms) {
    const ReachCase cases[] = {
        {"ArmOffset", 1, 1, {0, 0.5f, 2}, {0, 0}},
        {"ShoulderScale", 1, 3, {0, 0, 1}, {0, 0}},
        {"BodyScale", 3, 1, {0, 0, 1}, {0, 0}},
        {"ShapeCentre", 1, 1, {0, 0, 0.1f}, {0, 1.5f}},
        {"NoRigidBodyAbove", 1, 1, {0, 0, 1}, {0, 0}, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Log byTree = StrikeAtReach(c, PhysicsWorld::TriggerSearch::kTreeQueries);
        EXPECT_EQ(byTree, (Log{"blade:target", "target:blade"}));
        EXPECT_EQ(StrikeAtReach(c, PhysicsWorld::TriggerSearch::kGrid), byTree);
    }
}

}  // namespace
