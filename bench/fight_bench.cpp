// Whole pitched battles, from the first blow until one side is wiped out: the fight pass (every
// warrior picks its nearest opponent), the physics steps (walking bodies pushing, weapon
// triggers), the tween update (pending strikes), the deaths with their effects. The two sides
// start as blocks whose front ranks are within reach, the player's side walking in from behind.
// The figure is the cost of a frame over the battle; BM_FightGrowth turns the sizes' figures into
// the exponent of the frame's growth with the warriors. The battle is the game as the program
// builds it (the session, from the default scene) with a small layer of scene data over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/fight_targets.hpp"
#include "game/units/unit.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 0.25f;  // between neighbours in a block
constexpr int kChunk = 50;         // warriors per pack while the sides are filled

// The battle's scene over the default one: the default's first warrior as the player's tier and
// a raider of the other side whose blade hurts, with few hit points so that a battle of
// thousands ends within a few hundred frames; piles of 64 cells, room for a chunk, three apart;
// the enemy crowd standing still.
app::Json BattleScene(float hitPoints, float strike) {
    std::vector<std::string> errors;
    const app::Json base = *app::ParseSceneJson(app::DefaultSceneText(), "default scene", errors);
    app::Json player = base["UnitCollection"]["units"][0];
    player["hitPoints"] = hitPoints;
    player["attackDamage"] = strike;
    player["template"]["weapon"]["damage"] = 0;
    player["template"]["weapon"]["team"] = "Player";
    app::Json enemy = player;
    enemy["template"]["name"] = "Raider";
    enemy["template"]["weapon"]["damage"] = strike;
    enemy["template"]["weapon"]["team"] = "Enemy";
    const app::Json pack = {{"units", {1}}, {"count", 1}};
    const app::Json level = {{"packs", {pack, pack}}};
    return {{"GameManager", {{"levels", app::Json::array({level, level, level, level, level})}}},
            {"UnitCollection", {{"units", {player, enemy}}}},
            {"PlayerPile", {{"rectSize", {2, 2}}, {"position", {0, 0, 0}}, {"yaw", 0}}},
            {"EnemyPile", {{"rectSize", {2, 2}}, {"position", {0, 0, 3}}, {"yaw", 180}}},
            {"PileMovement", {{"countdownTimer", 60}, {"stepDistance", 0}}}};
}

app::SceneData BattleData(float hitPoints, float strike) {
    app::SceneLoad load = app::LoadSceneOverrides(BattleScene(hitPoints, strike));
    if (!load.Ok()) {
        std::string message = "the battle's scene does not load:";
        for (const std::string& e : load.errors) message += "\n  " + e;
        throw std::runtime_error(message);
    }
    return std::move(*load.data);
}

// Rows of `width` along x, going back from the front line at z = front in direction `back`.
void Block(const std::vector<engine::Ref<game::Unit>>& units, float front, float back) {
    const int width = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(units.size()))));
    for (size_t i = 0; i < units.size(); ++i) {
        const int col = static_cast<int>(i) % width;
        const int row = static_cast<int>(i) / width;
        const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(width)) * kSpacing;
        units[i]->GetTransform().SetPosition({x, 0, front + back * kSpacing * row});
    }
}

constexpr float kHitPoints = 6;
constexpr float kStrike = 2;
constexpr int kMostFrames = 3600;  // a minute of play: the battle is called off after that

class Battle {
public:
    explicit Battle(int perSide)
        : session(BattleData(kHitPoints, kStrike), 1, kFrame), scene(session.GetScene()) {
        session.Start();
        game::GameManager& gm = *session.Objects().gameManager;
        game::UnitPile& playerPile = *session.Objects().playerPile;

        // The sides are filled in chunks: each arrival re-sends every warrior of its pile to
        // its slot, which for a whole side at once would mean millions of glides. The glides are
        // finished at once, which also releases the run they force.
        engine::Tweens& tweens = scene.GetTweens();
        gm.ClearEnemy();
        gm.ClearPlayer();
        gm._levels[0]._packs[0]._count = kChunk;
        for (int made = 0; made < perSide; made += kChunk) {
            gm._levels[0]._packs[0]._count = std::min(kChunk, perSide - made);
            gm.CreateLevel();
            tweens.CompleteAll();
        }
        for (int made = 0; made < perSide; made += kChunk) {
            for (int i = made; i < std::min(perSide, made + kChunk); ++i) {
                game::Unit* unit = gm._unitCollection.CreateUnit(0, *playerPile.UnitsRoot(),
                                                                 std::nullopt, std::nullopt, gm);
                playerPile.AddToPile(*unit);
                tweens.CompleteAll();
            }
            gm.FightAction();
        }
        Block(gm.PlayerUnits(), 0, -1);
        Block(gm.EnemyUnits(), 0.4f, 1);
        manager = gm;
    }

    size_t Alive() const { return manager->PlayerUnits().size() + manager->EnemyUnits().size(); }
    bool Over() const { return manager->PlayerUnits().empty() || manager->EnemyUnits().empty(); }

    app::GameSession session;
    engine::Scene& scene;
    engine::Ref<game::GameManager> manager;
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
        const double before = static_cast<double>(battle->Alive());
        state.ResumeTiming();
        engine::Scene& scene = battle->scene;
        for (int frame = 0; frame < kMostFrames && !battle->Over(); ++frame) {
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
        deaths += before - static_cast<double>(battle->Alive());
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
