#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

constexpr int kUnits = 2000;
constexpr float kRadius = 0.12f;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 2.0f;  // m/s toward the centre

struct CrowdSetup {
    bool weapons = false;
    engine::PhysicsWorld::TriggerSearch search = engine::PhysicsWorld::TriggerSearch::kAuto;
    int velocityIterations = 8;
    int positionIterations = 3;
    // Once packed, told to stand (as warriors in a pile are every step) instead of pushing on.
    bool standing = false;
};

// A crowd squeezing toward its centre: every body presses on its neighbours all the time.
struct Crowd {
    explicit Crowd(const CrowdSetup& setup) {
        scene.Physics().SetSolverIterations(setup.velocityIterations, setup.positionIterations);
        scene.Physics().SetTriggerSearch(setup.search);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kUnits))));
        for (int i = 0; i < kUnits; ++i) {
            engine::SceneObject& o = scene.CreateObject("unit");
            const float x = (static_cast<float>(i % side) - side * 0.5f) * kRadius * 2.2f;
            const float z = (static_cast<float>(i / side) - side * 0.5f) * kRadius * 2.2f;
            o.GetTransform().SetPosition({x, 0, z});
            bodies.push_back(&o.AddComponent<engine::RigidBody>());
            o.AddComponent<engine::CircleCollider>(kRadius).SetHeight(1.8f);
            if (setup.weapons) {
                // A blade ahead of each unit: a trigger volume of its own, touching a neighbour.
                engine::SceneObject& w = scene.CreateObject("weapon", &o);
                w.GetTransform().SetLocalPosition({0, 1, kRadius * 1.5f});
                w.AddComponent<engine::CircleCollider>(0.05f).SetTrigger(true);
            }
        }
        scene.Start();
        for (int i = 0; i < 150; ++i) Step();  // packed
        standing = setup.standing;
        if (standing)
            for (int i = 0; i < 250; ++i) Step();  // settled
    }
    void Step() {
        for (engine::RigidBody* rb : bodies) {
            const glm::vec3 p = rb->GetTransform().Position();
            const float len = std::hypot(p.x, p.z);
            rb->SetVelocity(!standing && len > 1e-3f ? -p * (kSpeed / len) : glm::vec3(0));
        }
        scene.Physics().Step(kStep);
        scene.Physics().DispatchTriggers();
    }
    // Closest centres as a share of a body's diameter (1: no overlap anywhere).
    float MinGap() const {
        float best = 1e9f;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const glm::vec3 a = bodies[i]->GetTransform().Position();
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const glm::vec3 d = a - bodies[j]->GetTransform().Position();
                best = std::min(best, std::hypot(d.x, d.z));
            }
        }
        return best / (2 * kRadius);
    }

    // The share of bodies the world skips for now.
    double Resting() const {
        const auto resting =
            std::count_if(bodies.begin(), bodies.end(),
                          [](const engine::RigidBody* rb) { return rb->IsResting(); });
        return static_cast<double>(resting) / static_cast<double>(bodies.size());
    }

    engine::Scene scene;
    std::vector<engine::RigidBody*> bodies;
    bool standing = false;
};

// The crowd keeps packing tighter (more contacts a step) for hundreds of steps, so every run
// times the same steps: a count chosen by speed would time a denser crowd the faster the code.
constexpr int kTimedSteps = 200;

void Run(benchmark::State& state, const CrowdSetup& setup) {
    Crowd crowd(setup);
    for (auto _ : state) crowd.Step();
    state.SetItemsProcessed(state.iterations() * kUnits);
    state.counters["minGap"] = crowd.MinGap();
    state.counters["resting"] = crowd.Resting();
    // After the timed steps (the count walks Box2D's tree): the share of shapes its broad phase
    // took out of the tree and put back a step.
    crowd.scene.Physics().WatchBroadPhase(true);
    double reinserted = 0;
    constexpr int kWatchedSteps = 20;
    for (int i = 0; i < kWatchedSteps; ++i) {
        crowd.Step();
        reinserted += static_cast<double>(crowd.scene.Physics().BroadPhaseReinserts()) /
                      std::max(1, crowd.scene.Physics().BroadPhaseShapes());
    }
    state.counters["reinserted"] = reinserted / kWatchedSteps;
}

// The default settings.
void BM_PhysicsStepCrowd(benchmark::State& state) {
    Run(state, {});
}
BENCHMARK(BM_PhysicsStepCrowd)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

void BM_PhysicsStepCrowdWithWeapons(benchmark::State& state) {
    Run(state, {.weapons = true});
}
BENCHMARK(BM_PhysicsStepCrowdWithWeapons)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

// The same with a query of Box2D's tree for every trigger (what the world does when triggers
// are few), against the grid it picks here by itself.
void BM_PhysicsStepCrowdWithWeaponsTreeQueries(benchmark::State& state) {
    Run(state, {.weapons = true, .search = engine::PhysicsWorld::TriggerSearch::kTreeQueries});
}
BENCHMARK(BM_PhysicsStepCrowdWithWeaponsTreeQueries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTimedSteps);

// The packed crowd told to stand, as a pile that waits. A crowd this large goes on spreading for
// many seconds (somewhere a body still moves more than a micrometre a step), so its bodies do
// not come to rest (resting); a pile of a few hundred settles and rests.
void BM_PhysicsStepCrowdStanding(benchmark::State& state) {
    Run(state, {.standing = true});
}
BENCHMARK(BM_PhysicsStepCrowdStanding)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

// Fewer solver iterations against how far the pressed crowd sinks into itself (minGap).
void BM_PhysicsStepCrowdIterations(benchmark::State& state) {
    Run(state, {.velocityIterations = static_cast<int>(state.range(0)),
                .positionIterations = static_cast<int>(state.range(1))});
}
BENCHMARK(BM_PhysicsStepCrowdIterations)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kTimedSteps)
    ->Args({6, 2})
    ->Args({4, 2})
    ->Args({3, 1});

}  // namespace
