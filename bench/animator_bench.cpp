// Animation cost of a full crowd: 2,000 warriors with up to six posed parts, in a mix of idle,
// walk, run and attack swings. The goal is under 200 ns per animator per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/core/scene.hpp"

namespace {

namespace wa = engine::warrior_anim;
using Part = engine::Animator::Part;
constexpr int kCrowd = 2000;
constexpr float kFrame = 1.0f / 60.0f;

// The first `partCount` of: body, weapon pivot, arms, legs.
engine::Animator& AddWarrior(engine::Scene& scene,
                             const std::shared_ptr<const engine::AnimatorController>& controller,
                             int partCount) {
    auto& root = scene.CreateObject("warrior");
    auto& animator = root.AddComponent<engine::Animator>(controller);
    const struct {
        Part part;
        glm::vec3 at;
    } parts[] = {{Part::Body, {0, 0.5f, 0}},         {Part::Weapon, {0.25f, 0.9f, 0}},
                 {Part::LeftArm, {-0.25f, 0.9f, 0}}, {Part::RightArm, {0.25f, 0.9f, 0}},
                 {Part::LeftLeg, {-0.1f, 0.4f, 0}},  {Part::RightLeg, {0.1f, 0.4f, 0}}};
    for (int i = 0; i < partCount; ++i) {
        const auto& p = parts[i];
        auto& o = scene.CreateObject("part", &root);
        o.GetTransform().SetLocalPosition(p.at);
        scene.CreateObject("mesh", &o);  // each part carries a child, as drawn warriors do
        animator.SetPart(p.part, &o.GetTransform());
    }
    return animator;
}

// Every warrior in its own mix: a quarter idle, a quarter walking, half running, and each one
// swinging roughly every 0.6 s, staggered.
struct Crowd {
    engine::Scene scene;
    std::vector<engine::Animator*> animators;
    int frame = 0;

    explicit Crowd(int partCount) {
        auto controller = std::make_shared<const engine::AnimatorController>(
            engine::AnimatorController::Warrior());
        for (int i = 0; i < kCrowd; ++i) {
            engine::Animator& a = AddWarrior(scene, controller, partCount);
            a.SetBool(wa::kWalk, i % 4 == 1);
            a.SetBool(wa::kRun, i % 4 >= 2);
            animators.push_back(&a);
        }
        scene.Start();
    }

    void Orders() {
        ++frame;
        for (size_t i = 0; i < animators.size(); ++i)
            if ((frame + static_cast<int>(i)) % 36 == 0) animators[i]->SetTrigger(wa::kAttack);
    }
};

void PerAnimatorCounter(benchmark::State& state) {
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCrowd,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The animators alone.
void AnimatorUpdate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Orders();
        for (engine::Animator* a : crowd.animators) a->Update(kFrame);
    }
    PerAnimatorCounter(state);
}
// Arg: posed parts per warrior (none: the state machine and the pose alone).
BENCHMARK(AnimatorUpdate)->Arg(0)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

// As the game runs them: the scene's per-frame pass, plus reading every blade tip back (the
// world matrices the physics and the renderer will want).
void CrowdFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float sink = 0;
    for (auto _ : state) {
        crowd.Orders();
        crowd.scene.GetTime().BeginFrame(kFrame);
        crowd.scene.RunFrameHooks();
        for (engine::Animator* a : crowd.animators)
            sink += a->GetPart(Part::Weapon)->Child(0)->Position().z;
    }
    benchmark::DoNotOptimize(sink);
    PerAnimatorCounter(state);
}
BENCHMARK(CrowdFrame)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
