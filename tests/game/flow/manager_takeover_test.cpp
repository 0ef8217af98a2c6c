#include <gtest/gtest.h>

#include "common/game_fixture.hpp"

namespace {

using game::GameManager;
using ui::CounterType;

// A newer manager registers while the older one's component still lives to the end of the
// frame. Its tracks, buttons and spawning must be its own from its creation step on.
TEST(ManagerTakeover, NewerManagerHoldsTheTracksAndTheButtons) {
    test::GameScene game;
    engine::Ref<GameManager> first = game.manager;
    game.Ledger().ChangeCashValue(*first, 500);

    GameManager& second = game.AddSecondManager();
    second._maxWarriors = economic::EconomicEntry({{3, 40}, {4, 0}});
    second._incomeMult = economic::EconomicEntry({{2, 60}, {5, 0}});
    second._maxWarriorsButton = first->_maxWarriorsButton;
    second._incomeMultButton = first->_incomeMultButton;
    second.Owner().SetActive(true);

    // In force while the first manager is still alive.
    ASSERT_TRUE(first);
    EXPECT_EQ(game.Ledger().GetCurrentValue(0), 3);
    EXPECT_EQ(game.Ledger().GetCurrentValue(1), 2);
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsCost), "40$");
    EXPECT_EQ(game.Counter(CounterType::IncomeMultCost), "60$");
    EXPECT_FALSE(game.Ledger().GetCashValue(*first).has_value());
    EXPECT_EQ(game.Ledger().GetCashValue(second), 0);

    game.Step();
    ASSERT_FALSE(first);
    EXPECT_EQ(game.Ledger().GetCurrentValue(0), 3) << "the tracks outlive the older manager";

    // The buttons buy on the newer manager's tracks with its cash and repaint its counters.
    game.Ledger().ChangeCashValue(second, 45);
    game.Tap(game.ControlPoint(app::ControlId::UpgradeMaxWarriors));
    EXPECT_EQ(second._maxWarriors.CurrentLevel(), 2);
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsLevel), "2 lvl");
    EXPECT_EQ(game.Counter(CounterType::Money), "5");

    // Its crowd grows on its cooldown up to its maximum: the first manager's warrior and its
    // own, then two more.
    ASSERT_EQ(game.PlayerPile().Count(), 2);
    game.Step(60 * 9);
    EXPECT_EQ(game.PlayerPile().Count(), 4);
}

}  // namespace
