#pragma once
// A small game scene built in code: an interface canvas with the hub, one label per counter,
// the merge and upgrade controls and the full-crowd marker; a world root with one track piece,
// the two crowds with their units roots, a main camera, a level label, a catalogue of warrior
// tiers with simple templates (a box renderer, a rigid body and circle collider, an animator
// driving the warrior state machine, one death effect), a level table, the two upgrade tracks
// and the game manager last, so that it is created after everything it reaches. Tests drive
// the real manager through engine::Scene::Step.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "economic/economic_manager.hpp"
#include "economic/economic_value.hpp"
#include "economic/upgrade_button.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/levels.hpp"
#include "game/units/unit.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/counter_type.hpp"
#include "ui/game_ui.hpp"

namespace test {

// `levelCount` levels of `packs` packs, each drawing `count` enemies from `pool`.
std::vector<game::Levels> MakeLevels(int levelCount, int packs, std::vector<int> pool, int count);

// The warrior templates' own material (renderer colour).
inline constexpr glm::vec4 kTemplateMaterial{0.2f, 0.2f, 0.2f, 1.0f};
// Their uniform scale.
inline constexpr float kTemplateScale = 1.5f;

struct GameOptions {
    int tiers = 5;
    std::vector<game::Levels> levels = MakeLevels(5, 2, {0, 1}, 3);
    glm::vec2 playerRect{2, 2};  // 64 cells
    glm::vec2 enemyRect{2, 2};
    uint64_t seed = 1234;     // for the engine's shared source and the grid's draws
    bool withDeathFx = true;  // one death-effect template on every warrior
    bool start = true;        // start the scene (runs the manager's creation step)
    // The upgrade tracks' steps (Value, Cost).
    std::vector<economic::EconomicValue> maxWarriors{{10, 50}, {20, 100}, {30, 0}};
    std::vector<economic::EconomicValue> incomeMult{{1, 40}, {2, 80}, {3, 0}};
};

// The reference screen (canvas scale 1): controls along the bottom, the play field above them.
inline constexpr glm::vec2 kFieldPoint{540, 1200};
inline constexpr glm::vec2 kMergeButtonPoint{540, 150};
inline constexpr glm::vec2 kMaxWarriorsButtonPoint{180, 150};
inline constexpr glm::vec2 kIncomeMultButtonPoint{900, 150};

class GameScene {
public:
    explicit GameScene(GameOptions options = {});
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    game::GameManager& Manager() const { return *manager; }
    game::UnitPile& PlayerPile() const { return *playerPile; }
    game::UnitPile& EnemyPile() const { return *enemyPile; }

    // frames of dt seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Frames of dt while `condition` holds, at most maxFrames (so a fault fails a test instead
    // of hanging the run); whether the condition ended.
    [[nodiscard]] bool StepWhile(const std::function<bool()>& condition, int maxFrames = 3600,
                                 float dt = 1.0f / 60.0f);
    // Frames of dt until `seconds` of game time have passed since the start, at most maxFrames;
    // whether that time was reached.
    [[nodiscard]] bool StepTo(double seconds, int maxFrames = 36000, float dt = 1.0f / 60.0f);
    // The player's crowd replaced by fresh warriors of these tiers, in this order.
    std::vector<engine::Ref<game::Unit>> FillPlayer(const std::vector<int>& tiers);
    // Tiers of the player pile's units in pile order (-2 for a dead reference).
    std::vector<int> PlayerTiers() const;
    // The primary pointer as the next frames see it.
    void SetPointer(bool held, glm::vec2 at = kFieldPoint);
    // Pointer down for one frame, up for the next.
    void Tap(glm::vec2 at = kFieldPoint, float dt = 1.0f / 60.0f);
    // The text of the counter's label.
    const std::string& Counter(ui::CounterType type) const;
    economic::EconomicManager& Ledger() const { return economic::EconomicManager::Instance(); }
    // The manager's balance; NaN when it holds none.
    float Cash() const;
    // Every warrior alive in the scene (not templates), in scene order.
    std::vector<game::Unit*> LiveUnits();
    // A second manager on an object of its own, given the first one's crowds, catalogue, levels
    // and world. Its object is left inactive so that more can be set before SetActive(true) runs
    // its creation step.
    game::GameManager& AddSecondManager();

    engine::Scene scene;
    engine::Ref<ui::GameUI> hub;
    std::array<engine::Ref<engine::TextLabel>, 11> counters;  // by CounterType
    engine::Ref<engine::InterfaceRect> maxMarker;             // the full-crowd marker
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<economic::UpgradeButton> maxWarriorsButton;
    engine::Ref<economic::UpgradeButton> incomeMultButton;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> track;
    engine::Ref<game::UnitPile> playerPile;
    engine::Ref<game::UnitPile> enemyPile;
    engine::Ref<engine::TextLabel> levelLabel;
    engine::Ref<engine::SceneObject> managerObject;
    engine::Ref<game::GameManager> manager;
    std::vector<engine::Ref<engine::SceneObject>> templates;  // one per tier
    engine::Ref<engine::SceneObject> deathFx;
    engine::Ref<engine::SceneObject> mergeFx;
};

}  // namespace test
