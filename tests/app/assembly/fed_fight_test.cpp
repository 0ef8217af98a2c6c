#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"

namespace {

// A player who keeps pressing fight keeps the fight on, and the enemy holds its ground
// meanwhile, however far off it stands; the player loses only once the enemy may march again.
// Such a fight ends only if the warriors it is fed wear the enemy down. The weakest feed is one
// recruit at a time from the far end of the field: each must still take hit points off every
// enemy the levels hold, or the fight could go on for good.
class FedFight : public testing::TestWithParam<int> {};

TEST_P(FedFight, EveryLoneRecruitHurtsTheEnemy) {
    const int tier = GetParam();
    app::SceneLoad load = app::LoadDefaultScene();
    ASSERT_TRUE(load.Ok());
    app::SceneData data = std::move(*load.data);
    data.gameManager.levels.at(0).packs = {{{tier}, 1}};
    data.gameManager.maxWarriors.upgrades = {{1, 0}};  // the crowd holds one recruit at most
    data.pileMovement.countdownTimer = 1e6f;           // the enemy stays where it comes in
    app::GameSession session(std::move(data), 5, 1.0f / 60.0f);
    session.Start();
    session.Frame();
    game::GameManager& gm = *session.Objects().gameManager;
    ASSERT_EQ(gm.EnemyUnits().size(), 1u);
    game::Unit& enemy = *gm.EnemyUnits()[0];

    constexpr int kRecruits = 8;
    constexpr int kFrameBound = 60 * 60;  // a recruit's whole walk and fight, with room
    for (int sent = 0; sent < kRecruits && !gm.EnemyUnits().empty(); ++sent) {
        int frames = 0;
        while (gm.PlayerPile()->Count() == 0 && ++frames < kFrameBound) session.Frame();
        ASSERT_EQ(gm.PlayerPile()->Count(), 1) << "no recruit to send";
        const float before = enemy._currentHitPoints;
        gm.FightAction();
        while (!gm.PlayerUnits().empty() && !gm.EnemyUnits().empty() && ++frames < kFrameBound)
            session.Frame();
        ASSERT_TRUE(gm.PlayerUnits().empty() || gm.EnemyUnits().empty())
            << "recruit " << sent + 1 << " neither fell nor won within a minute";
        if (gm.EnemyUnits().empty()) break;
        EXPECT_LT(enemy._currentHitPoints, before)
            << "recruit " << sent + 1 << " fell without hurting the enemy of tier " << tier;
    }
}

// Every tier the default levels send.
std::vector<int> EnemyTiers() {
    app::SceneLoad load = app::LoadDefaultScene();
    std::set<int> tiers;
    if (load.Ok())
        for (const app::LevelData& level : load.data->gameManager.levels)
            for (const app::PackData& pack : level.packs)
                tiers.insert(pack.units.begin(), pack.units.end());
    return {tiers.begin(), tiers.end()};
}

INSTANTIATE_TEST_SUITE_P(DefaultLevels, FedFight, testing::ValuesIn(EnemyTiers()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Tier" + std::to_string(info.param);
                         });

}  // namespace
