#pragma once
// The game as the program builds it (app::GameSession from the embedded default scene), with a
// small layer of scene data laid over it: the fixture's few warrior tiers with plain numbers,
// its level table and upgrade tracks, the crowds three apart and the enemy crowd standing still.
// Tests drive the real manager through engine::Scene::Step.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_data.hpp"
#include "app/scene_file/scene_reader.hpp"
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

// The warrior templates' own material (renderer colour); the piles hand it on unchanged.
inline constexpr glm::vec4 kTemplateMaterial{0.2f, 0.2f, 0.2f, 1.0f};
// Their uniform scale.
inline constexpr float kTemplateScale = 1.5f;

struct GameOptions {
    int tiers = 5;
    std::vector<game::Levels> levels = MakeLevels(5, 2, {0, 1}, 3);
    glm::vec2 playerRect{2, 2};  // 64 cells
    glm::vec2 enemyRect{2, 2};
    uint64_t seed = 1234;     // the session's seed
    bool withDeathFx = true;  // one death effect on every warrior
    bool start = true;        // start the scene (runs the manager's creation step)
    // The upgrade tracks' steps (Value, Cost).
    std::vector<economic::EconomicValue> maxWarriors{{10, 50}, {20, 100}, {30, 0}};
    std::vector<economic::EconomicValue> incomeMult{{1, 40}, {2, 80}, {3, 0}};
    // Scene data laid over the fixture's own, last.
    app::Json scene = app::Json::object();
};

// The scene data the fixture lays over the default scene for these options.
app::Json GameOverrides(const GameOptions& options);

class GameScene {
public:
    explicit GameScene(GameOptions options = {});
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    game::GameManager& Manager() const { return *manager; }
    // What the assembly built, in its own record.
    const app::AssembledScene& Built() const { return session.Objects(); }
    game::UnitPile& PlayerPile() const { return *Built().playerPile; }
    game::UnitPile& EnemyPile() const { return *Built().enemyPile; }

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
    // A point of the play field that no interface element covers.
    glm::vec2 FieldPoint() const;
    // The centre of a shown control.
    glm::vec2 ControlPoint(app::ControlId id) const;
    // The primary pointer as the next frames see it (on the field unless told).
    void SetPointer(bool held);
    void SetPointer(bool held, glm::vec2 at);
    // Pointer down for one frame, up for the next.
    void Tap();
    void Tap(glm::vec2 at, float dt = 1.0f / 60.0f);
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

    app::GameSession session;
    engine::Scene& scene;
    // Shorter ways to what the tests reach most often.
    engine::Ref<ui::GameUI> hub;
    std::array<engine::Ref<engine::TextLabel>, 11> counters;  // by CounterType
    engine::Ref<engine::InterfaceRect> maxMarker;             // the full-crowd marker
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<economic::UpgradeButton> maxWarriorsButton;
    engine::Ref<engine::SceneObject> root;  // the world root
    engine::Ref<engine::TextLabel> levelLabel;
    engine::Ref<game::GameManager> manager;
};

}  // namespace test
