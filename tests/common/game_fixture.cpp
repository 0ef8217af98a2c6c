#include "common/game_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/animation/animator.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "utils/linq_utils.hpp"

namespace test {

std::vector<game::Levels> MakeLevels(int levelCount, int packs, std::vector<int> pool, int count) {
    std::vector<game::Levels> levels(static_cast<size_t>(levelCount));
    for (auto& level : levels)
        level._packs.assign(static_cast<size_t>(packs), game::Level{pool, count});
    return levels;
}

namespace {

game::UnitPile& MakePile(engine::Scene& scene, const char* name, glm::vec3 position, float yaw,
                         glm::vec2 rect, game::TeamId team) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles({0, yaw, 0});
    engine::SceneObject& units = scene.CreateObject(std::string(name) + "Units", &object);
    auto& pile = object.AddComponent<game::UnitPile>();
    pile._unitsRoot = units.GetTransform();
    pile._rectSize = rect;
    pile._team = team;
    return pile;
}

engine::SceneObject& MakeControl(engine::Scene& scene, engine::SceneObject& canvas,
                                 const char* name, glm::vec2 centre) {
    engine::SceneObject& object = scene.CreateObject(name, &canvas);
    auto& rect = object.AddComponent<engine::InterfaceRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition(centre);
    object.AddComponent<engine::InterfaceImage>();
    object.AddComponent<engine::Button>();
    return object;
}

// The hub on a canvas, with one label per counter and the three controls. First in scene order:
// the manager paints counters from its creation step.
void MakeInterface(GameScene& game) {
    engine::Scene& scene = game.scene;
    engine::SceneObject& canvas = scene.CreateObject("Interface");
    canvas.AddComponent<engine::Canvas>();
    auto& hub = canvas.AddComponent<ui::GameUI>();
    game.hub = hub;
    for (size_t i = 0; i < game.counters.size(); ++i) {
        auto& label = scene.CreateObject("Counter" + std::to_string(i), &canvas)
                          .AddComponent<engine::TextLabel>();
        hub._counters.push_back({static_cast<ui::CounterType>(i), label});
        game.counters[i] = label;
    }
    engine::SceneObject& marker = scene.CreateObject("MaxMarker", &canvas);
    auto& markerRect = marker.AddComponent<engine::InterfaceRect>();
    markerRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    hub._max = markerRect;
    game.maxMarker = markerRect;
    marker.SetActive(false);
    game.mergeButton =
        MakeControl(scene, canvas, "Merge", kMergeButtonPoint).GetComponent<engine::Button>();
    game.maxWarriorsButton =
        MakeControl(scene, canvas, "UpgradeMaxWarriors", kMaxWarriorsButtonPoint)
            .AddComponent<economic::UpgradeButton>();
    game.incomeMultButton = MakeControl(scene, canvas, "UpgradeIncome", kIncomeMultButtonPoint)
                                .AddComponent<economic::UpgradeButton>();
}

}  // namespace

GameScene::GameScene(GameOptions options) {
    engine::Random::Shared().Seed(options.seed);
    utils::LinqUtils::Source().Seed(options.seed);

    MakeInterface(*this);

    deathFx = scene.CreateTemplate("DeathFx");
    auto& effect = deathFx->AddComponent<engine::ParticleEffect>();
    mergeFx = scene.CreateTemplate("MergeFx");
    const auto controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController::Warrior());
    for (int i = 0; i < options.tiers; ++i) {
        engine::SceneObject& warrior = scene.CreateTemplate("Warrior" + std::to_string(i));
        engine::SceneObject& body = scene.CreateObject("Body", &warrior);
        auto& animator = warrior.AddComponent<engine::Animator>(controller);
        animator.SetPart(engine::Animator::Part::Body, &body.GetTransform());
        auto& unit = warrior.AddComponent<game::Unit>();
        unit._animator = animator;
        unit._rigidbody = warrior.AddComponent<engine::RigidBody>();
        unit._collider = warrior.AddComponent<engine::CircleCollider>(0.05f);
        warrior.GetTransform().SetLocalScale(glm::vec3(kTemplateScale));
        unit._renderer =
            warrior.AddComponent<engine::MeshRenderer>(engine::MeshId::Box, kTemplateMaterial);
        unit._color = {0.5f, 0.5f, 0.5f, 1};
        if (options.withDeathFx) unit._deathFx.emplace_back(effect);
        templates.emplace_back(warrior);
    }

    root = scene.CreateObject("Root");
    track = scene.CreateObject("Track", root.Get());
    playerPile =
        MakePile(scene, "PlayerPile", {0, 0, 0}, 0, options.playerRect, game::TeamId::Player);
    enemyPile =
        MakePile(scene, "EnemyPile", {0, 0, 3}, 180, options.enemyRect, game::TeamId::Enemy);
    playerPile->_mergeFx = *mergeFx;
    enemyPile->_mergeFx = *mergeFx;

    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 4, -4});
    cameraObject.AddComponent<engine::Camera>().SetMain(true);

    levelLabel = scene.CreateObject("LevelLabel").AddComponent<engine::TextLabel>();

    managerObject = scene.CreateObject("GameManager");
    auto& gm = managerObject->AddComponent<game::GameManager>();
    for (int i = 0; i < options.tiers; ++i) {
        auto settings = std::make_shared<game::UnitSettings>();
        settings->_unitTemplate = templates[static_cast<size_t>(i)];
        settings->_hitPoints = 10.0f * static_cast<float>(i + 1);
        settings->_attackDamage = static_cast<float>(i + 1);
        gm._unitCollection._units.push_back(std::move(settings));
    }
    gm._levels = std::move(options.levels);
    gm._playerPile = playerPile;
    gm._enemyPile = enemyPile;
    gm._root = root->GetTransform();
    gm._trackObj = track;
    gm._textMeshLevel = levelLabel;
    gm._maxWarriors = economic::EconomicEntry(options.maxWarriors);
    gm._incomeMult = economic::EconomicEntry(options.incomeMult);
    gm._maxWarriorsButton = maxWarriorsButton;
    gm._incomeMultButton = incomeMultButton;
    gm._mergeButton = mergeButton;
    mergeButton->AddListener(&gm, &game::GameManager::MergeAction);
    manager = gm;

    if (options.start) scene.Start();
}

void GameScene::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
}

bool GameScene::StepWhile(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames && condition(); ++i) scene.Step(dt);
    return !condition();
}

bool GameScene::StepTo(double seconds, int maxFrames, float dt) {
    // The margin keeps float frames from stopping one short of a whole number of them.
    return StepWhile([&] { return scene.GetTime().Now() + 1e-6 < seconds; }, maxFrames, dt);
}

std::vector<engine::Ref<game::Unit>> GameScene::FillPlayer(const std::vector<int>& tiers) {
    manager->ClearPlayer();
    std::vector<engine::Ref<game::Unit>> made;
    for (int tier : tiers) {
        game::Unit* unit = manager->_unitCollection.CreateUnit(tier, *playerPile->UnitsRoot(),
                                                               playerPile->PileMaterial(tier),
                                                               playerPile->PileColor(), *manager);
        EXPECT_TRUE(unit && playerPile->AddToPile(*unit)) << "tier " << tier;
        made.emplace_back(unit);
    }
    return made;
}

std::vector<int> GameScene::PlayerTiers() const {
    std::vector<int> tiers;
    for (const auto& ref : playerPile->_units) tiers.push_back(ref ? manager->TierOf(*ref) : -2);
    return tiers;
}

void GameScene::SetPointer(bool held, glm::vec2 at) {
    scene.PointerDevice().held = held;
    scene.PointerDevice().position = at;
}

void GameScene::Tap(glm::vec2 at, float dt) {
    SetPointer(true, at);
    Step(1, dt);
    SetPointer(false, at);
    Step(1, dt);
}

game::GameManager& GameScene::AddSecondManager() {
    engine::SceneObject& object = scene.CreateObject("SecondManager");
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

float GameScene::Cash() const {
    return Ledger().GetCashValue(*manager).value_or(std::numeric_limits<float>::quiet_NaN());
}

std::vector<game::Unit*> GameScene::LiveUnits() {
    std::vector<game::Unit*> units;
    scene.ForEachObject([&](engine::SceneObject& o) {
        if (auto* unit = o.GetComponent<game::Unit>(); unit && !o.IsDestroyPending())
            units.push_back(unit);
    });
    return units;
}

}  // namespace test
