#pragma once
// A small game scene built in code: world root with one track piece, the two crowds with their
// units roots, a level label, a catalogue of warrior tiers with simple templates (a box renderer,
// a rigid body and circle collider, an animator driving the warrior state machine, one death
// effect), a level table and the game
// manager last, so that it is created after everything it reaches. Tests drive the real
// manager through engine::Scene::Step.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/levels.hpp"
#include "game/units/unit.hpp"
#include "platform/ref.hpp"
#include "platform/scene.hpp"
#include "platform/text_label.hpp"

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
};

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
    // Every warrior alive in the scene (not templates), in scene order.
    std::vector<game::Unit*> LiveUnits();

    engine::Scene scene;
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
