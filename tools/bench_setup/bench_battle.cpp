#include "tools/bench_setup/bench_battle.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace app {
namespace {

constexpr float kHitPoints = 6;
constexpr float kStrike = 2;
constexpr float kSpacing = 0.25f;  // between neighbours in a block, one formation cell

Json BattleScene(const Json& base, int perSide) {
    Json player = base.at("UnitCollection").at("units").at(0);
    player["hitPoints"] = kHitPoints;
    player["attackDamage"] = kStrike;
    player["template"]["weapon"]["damage"] = 0;
    player["template"]["weapon"]["team"] = "Player";
    Json enemy = player;
    enemy["template"]["name"] = "Raider";
    enemy["template"]["weapon"]["damage"] = kStrike;
    enemy["template"]["weapon"]["team"] = "Enemy";
    // The battle is the first pack; the packs after it are small.
    const Json battle = {{"units", {1}}, {"count", perSide}};
    const Json pack = {{"units", {1}}, {"count", BenchBattle::kChunk}};
    const Json level = {{"packs", {pack, pack}}};
    // A square pile of formation cells with room for a side (or a chunk, while it is filled).
    const int cells = std::max(perSide, BenchBattle::kChunk);
    const float side = kSpacing * (std::ceil(std::sqrt(static_cast<float>(cells))) + 1);
    const Json maxWarriors = {{"upgrades", {{{"Value", perSide}, {"Cost", 0}}}}};
    return {{"GameManager",
             {{"levels", Json::array({{{"packs", {battle, pack}}}, level, level, level, level})},
              {"maxWarriors", maxWarriors}}},
            {"UnitCollection", {{"units", {player, enemy}}}},
            {"PlayerPile", {{"rectSize", {side, side}}, {"position", {0, 0, 0}}, {"yaw", 180}}},
            {"EnemyPile", {{"rectSize", {side, side}}, {"position", {0, 0, -3}}, {"yaw", 0}}},
            {"PileMovement", {{"countdownTimer", 60}, {"stepDistance", 0}}}};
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

}  // namespace

SceneLoad LoadBenchBattle(int perSide) {
    SceneLoad base = LoadDefaultScene();
    if (!base.Ok()) return base;
    return LoadSceneOverrides(BattleScene(base.document, perSide));
}

BenchBattle::BenchBattle(GameSession& session, int perSide) {
    game::GameManager* manager = session.Objects().gameManager.Get();
    game::UnitPile* pile = session.Objects().playerPile.Get();
    if (!manager || !pile || manager->_levels.empty() || manager->_levels[0]._packs.empty())
        throw std::invalid_argument("the bench battle needs a session of its own scene");
    game::GameManager& gm = *manager;
    game::UnitPile& playerPile = *pile;

    // The sides are filled in chunks: each arrival re-sends every warrior of its pile to its
    // slot, which for a whole side at once would mean millions of glides. The glides are finished
    // at once, which also releases the run they force.
    engine::Tweens& tweens = session.GetScene().GetTweens();
    gm.ClearEnemy();
    gm.ClearPlayer();
    for (int made = 0; made < perSide; made += kChunk) {
        // Looked up for every chunk: the table is the manager's, and building a pack may change
        // it.
        gm._levels.at(0)._packs.at(0)._count = std::min(kChunk, perSide - made);
        gm.CreateLevel();
        tweens.CompleteAll();
    }
    for (int made = 0; made < perSide; made += kChunk) {
        for (int i = made; i < std::min(perSide, made + kChunk); ++i) {
            game::Unit* unit = gm._unitCollection.CreateUnit(
                0, *playerPile.UnitsRoot(), playerPile.PileMaterial(0), playerPile.PileColor(), gm);
            if (!unit) throw std::invalid_argument("the bench battle's scene fields no warrior");
            playerPile.AddToPile(*unit);
            tweens.CompleteAll();
        }
        gm.FightAction();
    }
    // As in the game, the enemy comes from down the track (-z), where the camera looks.
    Block(gm.PlayerUnits(), 0, 1);
    Block(gm.EnemyUnits(), -0.4f, -1);
    manager_ = gm;
}

size_t BenchBattle::Alive() const {
    return manager_ ? manager_->PlayerUnits().size() + manager_->EnemyUnits().size() : 0;
}

bool BenchBattle::Over() const {
    return !manager_ || manager_->PlayerUnits().empty() || manager_->EnemyUnits().empty();
}

}  // namespace app
