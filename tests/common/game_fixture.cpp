/*
 * Builds the game that tests play: options become scene overrides, the overrides are loaded into
 * scene data, and a session made from that data is started on request. The constructor then copies
 * out of the session the references that tests use most. Everything else works on that running
 * scene, either by stepping frames and setting the pointer as a player would, or by reading and
 * replacing crowds directly. Pointer changes are only state until a frame is stepped.
 */
#include "common/game_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <optional>
#include <stdexcept>
#include <utility>

#include "app/scene_file/scene_file.hpp"
#include "platform/interface/interface_rect.hpp"

namespace test {

// Every level gets its own copy of the same packs, so MakeLevels(5, 2, {0, 1}, 3) gives five
// levels of two identical packs, and a test may alter one without touching the others. Both counts
// must not be negative, since they are cast to size_t.
std::vector<game::Levels> MakeLevels(int levelCount, int packs, std::vector<int> pool, int count) {
    std::vector<game::Levels> levels(static_cast<size_t>(levelCount));
    for (auto& level : levels)
        level._packs.assign(static_cast<size_t>(packs), game::Level{pool, count});
    return levels;
}

namespace {

app::Json ToJson(glm::vec2 v) {
    return {v.x, v.y};
}
app::Json ToJson(glm::vec4 v) {
    return {v.r, v.g, v.b, v.a};
}

// The order of the steps is kept, so the default maxWarriors track is written as 10 for 50, 20 for
// 100, then 30 for 0. No steps give an empty list, not null.
app::Json Track(const std::vector<economic::EconomicValue>& steps) {
    app::Json upgrades = app::Json::array();
    for (const economic::EconomicValue& step : steps)
        upgrades.push_back({{"Value", step.Value}, {"Cost", step.Cost}});
    return {{"upgrades", upgrades}};
}

// A pile that hands its warriors the template's material and colour unchanged.
app::Json Pile(glm::vec2 rect, glm::vec3 position, float yaw) {
    return {{"rectSize", ToJson(rect)},
            {"material", {{"color", ToJson(kTemplateMaterial)}}},
            {"tierColors", app::Json::array()},
            {"useColor", false},
            {"position", {position.x, position.y, position.z}},
            {"yaw", yaw}};
}

app::SceneData Load(const GameOptions& options) {
    // The test's own scene data is merged second, so it wins over the fixture's wherever both set
    // a key.
    app::SceneLoad load =
        app::LoadSceneOverrides(app::MergeScene(GameOverrides(options), options.scene));
    // Data is taken only from a load that succeeded. On failure all messages are joined into one
    // exception, which leaves the GameScene constructor before any session exists.
    if (!load.Ok()) {
        std::string message = "the fixture's scene does not load:";
        for (const std::string& e : load.errors) message += "\n  " + e;
        throw std::runtime_error(message);
    }
    return std::move(*load.data);
}

}  // namespace

app::Json GameOverrides(const GameOptions& options) {
    using app::Json;
    // Starts as an array so that zero tiers still write a list; a default Json would be null.
    Json units = Json::array();
    for (int i = 0; i < options.tiers; ++i) {
        Json deathFx = Json::array();
        if (options.withDeathFx) deathFx.push_back(Json::object());
        // Health and damage grow with the tier so that tests can work out fights by hand: tier 0
        // has 10 hit points and 1 damage, tier 4 has 50 and 5.
        units.push_back({{"hitPoints", 10.0f * static_cast<float>(i + 1)},
                         {"attackDamage", static_cast<float>(i + 1)},
                         {"critChance", 10},
                         {"critDamageMult", 2},
                         {"attackRadius", 0.5f},
                         {"moveSpeed", 1},
                         {"template",
                          {{"name", "Warrior" + std::to_string(i)},
                           {"scale", kTemplateScale},
                           {"material", {{"color", ToJson(kTemplateMaterial)}}},
                           // 0.05 in the warrior's own units.
                           {"collider", {{"radius", 0.05f * kTemplateScale}}},
                           {"deathFx", deathFx},
                           {"color", {0.5f, 0.5f, 0.5f, 1}}}}});
    }
    Json levels = Json::array();
    for (const game::Levels& level : options.levels) {
        Json packs = Json::array();
        for (const game::Level& pack : level._packs)
            packs.push_back({{"units", pack._units}, {"count", pack._count}});
        levels.push_back({{"packs", packs}});
    }
    return {
        {"GameManager",
         {{"levels", levels},
          {"moveOffset", 4},
          {"moveDuration", 2},
          {"clickSpeedUp", 3},
          {"clickTime", 0.3f},
          {"unitCash", 0},
          {"mergeCost", 20},
          {"maxWarriors", Track(options.maxWarriors)},
          {"incomeMult", Track(options.incomeMult)}}},
        {"UnitCollection", {{"units", units}}},
        // Three apart, face to face.
        {"PlayerPile", Pile(options.playerRect, {0, 0, 0}, 0)},
        {"EnemyPile", Pile(options.enemyRect, {0, 0, 3}, 180)},
        // The enemy crowd stands still (a step of nothing a minute) unless a test gives it a
        // rhythm.
        {"PileMovement",
         {{"countdownTimer", 60},
          {"stepDistance", 0},
          {"minDistanceToAutoFight", 0.002f},
          {"minDistanceToGameOver", 0.001f}}},
    };
}

// The scene reference is taken from the session, so session must stay declared before scene in the
// class.
GameScene::GameScene(GameOptions options)
    : session(Load(options), options.seed, 1.0f / 60.0f), scene(session.GetScene()) {
    const app::AssembledScene& built = session.Objects();
    hub = built.interface.hub;
    // Labels are matched to the scene data by name and stored by counter type. A type without a
    // matching label keeps an empty reference.
    for (const app::CounterData& counter : session.Data().interface.counters) {
        for (const auto& [name, label] : built.interface.counters)
            if (name == counter.name) counters[static_cast<size_t>(counter.type)] = label;
    }
    maxMarker = built.interface.maxMarker->GetComponent<engine::InterfaceRect>();
    mergeButton = built.interface.controls[static_cast<int>(app::ControlId::Merge)];
    maxWarriorsButton =
        built.interface.controls[static_cast<int>(app::ControlId::UpgradeMaxWarriors)]
            ->GetComponent<economic::UpgradeButton>();
    root = built.worldRoot;
    levelLabel = built.interface.levelLabel;
    manager = built.gameManager;
    if (options.start) session.Start();
}

void GameScene::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
}

// The condition is tested before each frame and once more at the end. If it is already false no
// frame runs, and if the last allowed frame ends it the result is still true.
bool GameScene::StepWhile(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames && condition(); ++i) scene.Step(dt);
    return !condition();
}

// The time is absolute, not counted from the call: StepTo(5) at 3 s runs about 2 s more, and at 6
// s runs nothing.
bool GameScene::StepTo(double seconds, int maxFrames, float dt) {
    // The margin keeps float frames from stopping one short of a whole number of them.
    return StepWhile([&] { return scene.GetTime().Now() + 1e-6 < seconds; }, maxFrames, dt);
}

std::vector<engine::Ref<game::Unit>> GameScene::FillPlayer(const std::vector<int>& tiers) {
    manager->ClearPlayer();
    std::vector<engine::Ref<game::Unit>> made;
    for (int tier : tiers) {
        game::Unit* unit = manager->_unitCollection.CreateUnit(tier, *PlayerPile().UnitsRoot(),
                                                               PlayerPile().PileMaterial(tier),
                                                               PlayerPile().PileColor(), *manager);
        // A failure is recorded without stopping the loop, and the unit is still listed below, so
        // results keep the same indexes as the tiers asked for.
        EXPECT_TRUE(unit && PlayerPile().AddToPile(*unit)) << "tier " << tier;
        made.emplace_back(unit);
    }
    return made;
}

std::vector<int> GameScene::PlayerTiers() const {
    std::vector<int> tiers;
    for (const auto& ref : PlayerPile()._units) tiers.push_back(ref ? manager->TierOf(*ref) : -2);
    return tiers;
}

glm::vec2 GameScene::FieldPoint() const {
    EXPECT_TRUE(session.Layout().HasFieldPoint());
    return session.Layout().FieldPoint();
}

glm::vec2 GameScene::ControlPoint(app::ControlId id) const {
    const std::optional<glm::vec2> centre = session.ControlCentre(id);
    EXPECT_TRUE(centre.has_value()) << "control " << static_cast<int>(id) << " is not shown";
    // A hidden control has already failed the test here; the fallback point only avoids reading an
    // empty optional.
    return centre.value_or(glm::vec2(-1));
}

void GameScene::SetPointer(bool held) {
    SetPointer(held, FieldPoint());
}

void GameScene::SetPointer(bool held, glm::vec2 at) {
    scene.PointerDevice().held = held;
    scene.PointerDevice().position = at;
}

void GameScene::Tap() {
    Tap(FieldPoint());
}

// Press and release each need a frame of their own, or the scene would never see the pointer held.
// A tap therefore advances two frames, 2 * dt of time.
void GameScene::Tap(glm::vec2 at, float dt) {
    SetPointer(true, at);
    Step(1, dt);
    SetPointer(false, at);
    Step(1, dt);
}

game::GameManager& GameScene::AddSecondManager() {
    engine::SceneObject& object = scene.CreateObject("SecondManager");
    // Must come before the component is added, so that the creation step waits for the fields set
    // below.
    object.SetActive(false);
    auto& second = object.AddComponent<game::GameManager>();
    second._unitCollection = manager->_unitCollection;
    second._levels = manager->_levels;
    second._playerPile = manager->_playerPile;
    second._enemyPile = manager->_enemyPile;
    second._root = manager->_root;
    second._trackObj = manager->_trackObj;
    return second;
}

const std::string& GameScene::Counter(ui::CounterType type) const {
    return counters[static_cast<size_t>(type)]->Text();
}

// NaN equals nothing, so comparing a missing balance with an expected amount fails instead of
// passing as zero.
float GameScene::Cash() const {
    return Ledger().GetCashValue(*manager).value_or(std::numeric_limits<float>::quiet_NaN());
}

// Objects already marked for destruction can still be in the scene until the frame ends, so they
// are skipped.
std::vector<game::Unit*> GameScene::LiveUnits() {
    std::vector<game::Unit*> units;
    scene.ForEachObject([&](engine::SceneObject& o) {
        if (auto* unit = o.GetComponent<game::Unit>(); unit && !o.IsDestroyPending())
            units.push_back(unit);
    });
    return units;
}

}  // namespace test
