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
// the whole field and a few shapes far off; everything wanders for some steps. Returns every entry
// in the order delivered.
Log PlayLayout(unsigned seed, PhysicsWorld::TriggerSearch search) {
    engine::Scene scene;
    scene.Physics().SetTriggerSearch(search);
    scene.Physics().SetLayersCollide("weapons", "weapons", false);
    scene.Physics().SetLayersCollide("loot", "weapons", false);
    const char* layers[] = {"Default", "weapons", "loot"};
    Log log;
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution(lo, hi)(random);
    };
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        const bool far = i % 50 == 0;
        engine::SceneObject& o = scene.CreateObject("o" + std::to_string(i));
        o.SetLayer(layers[random() % 3]);
        o.GetTransform().SetPosition(far ? glm::vec3(uniform(200, 400), 0, uniform(-400, 400))
                                         : glm::vec3(uniform(-6, 6), 0, uniform(-6, 6)));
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
        scene.Step(0.02f);
    }
    return log;
}

// The grid the world uses for many triggers finds what a tree query for each would, in the
// same order.
TEST(TriggerSearch, GridFindsTheEntriesTreeQueriesFind) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const Log byTree = PlayLayout(seed, PhysicsWorld::TriggerSearch::kTreeQueries);
        ASSERT_GT(byTree.size(), 100u);  // the layout really meets
        EXPECT_EQ(PlayLayout(seed, PhysicsWorld::TriggerSearch::kGrid), byTree);
        EXPECT_EQ(PlayLayout(seed, PhysicsWorld::TriggerSearch::kAuto), byTree);
    }
}

}  // namespace
