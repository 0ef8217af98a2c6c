/*
 * Reads the running game into plain values, so that the bot can decide and the run can keep its
 * records without holding on to game objects. The view is filled in stages: windows and buttons,
 * then the manager's state, then the ledger's prices and levels. A stage whose source is absent
 * leaves its fields at their defaults. The warriors are counted by tier separately.
 */
#include "tools/autoplay/autoplay_view.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "economic/economic_manager.hpp"
#include "economic/economic_type.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"

namespace app {
namespace {

constexpr const char* kLedgerObject = "Economic.EconomicManager";

// The ledger is made on first use; looking it up never makes one.
const economic::EconomicManager* FindLedger(engine::Scene& scene) {
    // The lookup goes by object name, so it finds nothing until an object of that name is in the
    // scene.
    engine::SceneObject* object = scene.FindObject(kLedgerObject);
    return object ? object->GetComponent<economic::EconomicManager>() : nullptr;
}

float NextCost(const economic::EconomicManager& ledger, const economic::EconomicEntry& track,
               economic::EconomicType type) {
    const int t = static_cast<int>(type);
    // A cost of -1 means there is no step to buy: the track has no level yet or is at its last
    // one. Callers must test for it before comparing it with cash.
    if (ledger.GetCurrentLevel(t) < 0 || track.IsMax()) return -1;
    return ledger.GetCurrentCost(t);
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->IsActiveInHierarchy();
}

}  // namespace

GameView ReadGameView(GameSession& session) {
    GameView v;
    const AssembledScene& objects = session.Objects();
    const InterfaceObjects& ui = objects.interface;
    v.winShown = Shown(ui.winWindow);
    v.loseShown = Shown(ui.looseWindow);
    for (int i = 0; i < kControlCount; ++i) {
        if (const engine::Button* b = ui.controls[i].Get()) {
            v.controls[static_cast<size_t>(i)] = {b->IsActive(), b->IsClickable()};
        }
    }
    game::GameManager* gm = objects.gameManager.Get();
    // The windows and buttons read above are still returned without a manager.
    if (!gm) return v;
    v.hasManager = true;
    v.levelIndex = gm->LevelIndex();
    v.levelsPlayed = gm->CurrentLevelIndex();
    v.fight = gm->IsFight();
    v.marching = gm->IsMoving();
    v.stopped = gm->IsGameStopped();
    v.fighters = static_cast<int>(gm->PlayerUnits().size());
    v.enemies = static_cast<int>(gm->EnemyUnits().size());
    v.mergeCost = gm->_mergeCost;
    game::UnitPile* player = gm->PlayerPile();
    game::UnitPile* enemy = gm->EnemyPile();
    if (player) v.pileCount = player->Count();
    engine::Transform* playerRoot = player ? player->UnitsRoot() : nullptr;
    engine::Transform* enemyRoot = enemy ? enemy->UnitsRoot() : nullptr;
    // Measured between the roots of the two piles, not between their nearest units.
    if (playerRoot && enemyRoot)
        v.enemyDistance = glm::distance(playerRoot->Position(), enemyRoot->Position());

    if (const economic::EconomicManager* ledger = FindLedger(session.GetScene())) {
        v.cash = ledger->GetCashValue(*gm).value_or(0);
        const int crowd = static_cast<int>(economic::EconomicType::MaxWarriors);
        if (ledger->GetCurrentLevel(crowd) >= 0) v.maxWarriors = ledger->GetCurrentValue(crowd);
        v.crowdCost = NextCost(*ledger, gm->_maxWarriors, economic::EconomicType::MaxWarriors);
        v.incomeCost = NextCost(*ledger, gm->_incomeMult, economic::EconomicType::IncomeMult);
        const int income = static_cast<int>(economic::EconomicType::IncomeMult);
        // A track without a level reports a negative number, which is shown as 0.
        v.crowdLevel = std::max(0, ledger->GetCurrentLevel(crowd));
        v.incomeLevel = std::max(0, ledger->GetCurrentLevel(income));
    }
    return v;
}

std::vector<int> PlayerTierCounts(GameSession& session) {
    std::vector<int> counts;
    game::GameManager* gm = session.Objects().gameManager.Get();
    if (!gm) return counts;
    auto add = [&](const std::vector<engine::Ref<game::Unit>>& units) {
        for (const auto& ref : units) {
            const game::Unit* unit = ref.Get();
            // A unit can still be listed while its object waits to be destroyed; it no longer
            // counts.
            if (!unit || unit->Owner().IsDestroyPending()) continue;
            const int tier = gm->TierOf(*unit);
            if (tier < 0) continue;
            // The list grows to the highest tier met, with zeros in the gaps: tiers 0, 2 and 2
            // give 1, 0, 2.
            if (counts.size() <= static_cast<size_t>(tier)) counts.resize(tier + 1, 0);
            ++counts[static_cast<size_t>(tier)];
        }
    };
    // The pile and the fighters are added together, which relies on no unit being in both lists.
    if (const game::UnitPile* pile = gm->PlayerPile()) add(pile->_units);
    add(gm->PlayerUnits());
    return counts;
}

}  // namespace app
