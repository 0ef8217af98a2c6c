// A pack with a boss is announced once, and the boss's health stands on the top bar while it
// fights.

#include <gtest/gtest.h>

#include "common/game_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "ui/boss_stage.hpp"
#include "ui/game_ui.hpp"

namespace {

TEST(BossStage, ABossIsAnnouncedAndItsHealthShownWhileItFights) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 2, {1}, 1);  // tier 1 is made a boss below
    options.start = false;
    test::GameScene game(options);
    // Set on the unit template before the session starts, so the units of the first pack already
    // carry the flag when they are made.
    game.Manager()._unitCollection._units[1]->UnitTemplate()->GetComponent<game::Unit>()->_isBoss =
        true;
    game.session.Start();
    game.Step();
    const ui::BossStage& stage = *game.hub->_bossStage;
    EXPECT_TRUE(stage._banner->IsActiveInHierarchy()) << "announced as the pack comes";
    EXPECT_FALSE(stage._bar->IsActiveInHierarchy()) << "no bar before it fights";
    game.Step(100);
    EXPECT_FALSE(stage._banner->IsActiveInHierarchy()) << "the banner goes";

    game.FillPlayer({0, 0, 0, 0});
    game.Manager().FightAction();
    // The bar waits for the fight, not for the boss to be present: frames run until the fight
    // begins, and one more lets the stage react.
    ASSERT_TRUE(game.StepWhile([&] { return !game.Manager().IsFight(); }));
    game.Step();
    ASSERT_TRUE(stage._bar->IsActiveInHierarchy());
    game::Unit& boss = *game.Manager().EnemyUnits().front();
    // Written by hand so that the expected fill does not hang on who struck whom: a quarter of the
    // full hit points must read as 0.25 one frame later.
    boss._currentHitPoints = boss.Settings()->_hitPoints / 4;
    game.Step();
    EXPECT_NEAR(stage._fill->FillAmount(), 0.25f, 1e-5) << "the bar follows its hit points";
    EXPECT_FALSE(stage._banner->IsActiveInHierarchy()) << "announced once, not again";
}

}  // namespace
