// Whole pitched battles, from the first blow until one side is wiped out: the fight pass (every
// warrior picks its nearest opponent), the physics steps (walking bodies pushing, weapon
// triggers), the tween update (pending strikes), the deaths with their effects. The two sides
// start as blocks whose front ranks are within reach, the player's side walking in from behind
// (tools/bench_setup/bench_battle.hpp).
// The figure is the cost of a frame over the battle; BM_FightGrowth turns the sizes' figures into
// the exponent of the frame's growth with the warriors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/units/fight_targets.hpp"
#include "game/units/unit.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "tools/bench_setup/bench_battle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 3600;  // a minute of play: the battle is called off after that

app::SceneData BattleData(int perSide) {
    app::SceneLoad load = app::LoadBenchBattle(perSide);
    if (!load.Ok()) {
        std::string message = "the battle's scene does not load:";
        for (const std::string& e : load.errors) message += "\n  " + e;
        throw std::runtime_error(message);
    }
    return std::move(*load.data);
}

struct Battle {
    explicit Battle(int perSide) : session(BattleData(perSide), 1, kFrame) {
        session.Start();
        sides.emplace(session, perSide);
    }

    app::GameSession session;
    std::optional<app::BenchBattle> sides;
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The frame figures of the last run of each size, for BM_FightGrowth.
std::map<int, double>& FrameMs() {
    static std::map<int, double> figures;
    return figures;
}

// Each iteration is one battle, stepped frame by frame and phase by phase as Scene::Step does,
// so that the share of each phase can be reported; building the sides is not timed.
void BM_FightFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    double frames = 0, deaths = 0, physics = 0, hooks = 0, tweens = 0, rest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(perSide);
        const app::BenchBattle& sides = *battle->sides;
        const double before = static_cast<double>(sides.Alive());
        state.ResumeTiming();
        engine::Scene& scene = battle->session.GetScene();
        for (int frame = 0; frame < kMostFrames && !sides.Over(); ++frame) {
            const auto t0 = Clock::now();
            scene.GetTime().BeginFrame(kFrame);
            scene.Routines().SetClock(scene.GetTime().Now(), scene.GetTime().FrameCount());
            scene.SampleInput();
            const auto t1 = Clock::now();
            scene.RunPhysics();
            const auto t2 = Clock::now();
            scene.RunFrameHooks();  // the fight pass, animators, particles
            const auto t3 = Clock::now();
            scene.ResumeRoutines();
            const auto t4 = Clock::now();
            scene.AdvanceTweens();  // strikes land, deaths
            const auto t5 = Clock::now();
            scene.FlushDestroyed();
            const auto t6 = Clock::now();
            physics += Ms(t1, t2);
            hooks += Ms(t2, t3);
            tweens += Ms(t4, t5);
            rest += Ms(t0, t1) + Ms(t3, t4) + Ms(t5, t6);
            ++frames;
        }
        deaths += before - static_cast<double>(sides.Alive());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    const double battles = static_cast<double>(state.iterations());
    const double perFrame = (physics + hooks + tweens + rest) / frames;
    FrameMs()[perSide] = perFrame;
    state.counters["frame"] = perFrame / 1000;  // seconds, as the table expects of a time
    state.counters["frames"] = frames / battles;
    state.counters["deaths"] = deaths / battles;
    state.counters["physics_ms"] = physics / frames;
    state.counters["hooks_ms"] = hooks / frames;
    state.counters["tweens_ms"] = tweens / frames;
    state.counters["other_ms"] = rest / frames;
}
BENCHMARK(BM_FightFrame)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// How the frame grows with the warriors: the slope of log(frame) over log(warriors) from the
// first size to the second, from the figures BM_FightFrame just measured (1 is linear).
void BM_FightGrowth(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    for (auto _ : state) {
    }
    const auto a = FrameMs().find(from);
    const auto b = FrameMs().find(to);
    if (a == FrameMs().end() || b == FrameMs().end()) {
        state.SkipWithError("needs BM_FightFrame of both sizes in the same run");
        return;
    }
    state.counters["exponent"] = std::log(b->second / a->second) /
                                 std::log(static_cast<double>(to) / static_cast<double>(from));
}
BENCHMARK(BM_FightGrowth)->Args({100, 10000})->Args({5000, 10000})->Iterations(1);

// The share of shapes Box2D's broad phase took out of its tree and put back a step over a
// battle (a walk of the tree a step counts them, so this is not timed with the frames above).
void BM_FightBroadPhase(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    double reinserted = 0, frames = 0;
    for (auto _ : state) {
        Battle battle(perSide);
        engine::Scene& scene = battle.session.GetScene();
        scene.Physics().WatchBroadPhase(true);
        for (int frame = 0; frame < kMostFrames && !battle.sides->Over(); ++frame) {
            scene.Step(kFrame);
            reinserted += static_cast<double>(scene.Physics().BroadPhaseReinserts()) /
                          std::max(1, scene.Physics().BroadPhaseShapes());
            ++frames;
        }
    }
    state.counters["reinserted"] = reinserted / frames;
}
BENCHMARK(BM_FightBroadPhase)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Target choice alone: one warrior scanning an opposing side of n spread over a field.
void BM_NearestTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Scene scene;
    std::vector<engine::Ref<game::Unit>> side;
    engine::Random random(7);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& o = scene.CreateObject("Warrior");
        o.GetTransform().SetPosition({random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)});
        side.emplace_back(o.AddComponent<game::Unit>());
    }
    game::FightTargets targets;
    targets.Gather(side);
    glm::vec3 from{0, 0, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(targets.Nearest(from));
        from.x = from.x > 5 ? -5 : from.x + 0.37f;
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NearestTarget)->Arg(500)->Arg(2000);

}  // namespace
