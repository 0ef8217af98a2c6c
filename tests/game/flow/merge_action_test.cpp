/*
 * Checks that MergeAction turns two warriors of equal tier into one of the next tier for 20 cash,
 * and that the merge button is usable exactly when such a merge would succeed. FillPlayer sets the
 * crowd and the ledger sets the balance, then the action is called directly or through a tap.
 * Crowd, balance and button are settled before OnMerge is raised, so listeners may read all three.
 * Button checks often follow a change with no Step between, because the refresh has to happen
 * within the call itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/game_fixture.hpp"

namespace {

using ui::CounterType;

// One refused merge: the tiers that FillPlayer puts in the pile and the cash held against the
// price of 20.
struct GuardCase {
    const char* what;
    std::vector<int> tiers;
    float cash;
};

TEST(MergeAction, WithoutAPairOrTheCashNothingHappens) {
    const GuardCase kCases[] = {
        {"no pair", {0, 1, 2}, 100},
        {"pair only of tier 3", {3, 3}, 100},
        {"cash below the price", {0, 0}, 19.5f},
        {"no cash at all", {0, 0}, 0},
    };
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.what);
        test::GameScene game;
        const auto units = game.FillPlayer(c.tiers);
        game.Ledger().ChangeCashValue(game.Manager(), c.cash);
        // Written after the cash change, which may paint this counter itself. Any later repaint
        // would replace the marker, so even rewriting the same balance is noticed.
        game.counters[static_cast<size_t>(CounterType::Money)]->SetText("untouched");
        int merges = 0;
        game.Manager().OnMerge.Add([&] { ++merges; });

        game.Manager().MergeAction();
        game.Step();
        EXPECT_EQ(merges, 0);
        EXPECT_FLOAT_EQ(game.Cash(), c.cash);
        EXPECT_EQ(game.Counter(CounterType::Money), "untouched");
        // Compares the refs in order, not just the tiers, so swapping a warrior for an equal one
        // would fail as well.
        EXPECT_EQ(game.PlayerPile()._units, units);
    }
}

// Four warriors of tier 0 and 45 cash pay for two merges: 45 to 25 to 5, and the crowd goes from 4
// to 3 to 2. The merged warrior stands ahead of the remaining tier 0 ones. The third call finds a
// pair of tier 1 but too little cash, so it is the price that stops it.
TEST(MergeAction, EachMergeCostsThePriceAndIsAnnouncedAfterTheCharge) {
    test::GameScene game;
    game.FillPlayer({0, 0, 0, 0});
    game.Ledger().ChangeCashValue(game.Manager(), 45);
    int merges = 0;
    game.Manager().OnMerge.Add([&] {
        ++merges;
        // Charged, merged and the control refreshed by the time listeners hear of it.
        EXPECT_FLOAT_EQ(game.Cash(), 45 - 20.0f * static_cast<float>(merges));
        EXPECT_EQ(game.PlayerPile().Count(), 4 - merges);
        // After the first merge 25 cash and a pair of tier 0 remain, so another merge is possible;
        // after the second only 5 cash is left.
        EXPECT_EQ(game.mergeButton->Interactable(), merges == 1);
    });

    game.Manager().MergeAction();
    EXPECT_EQ(game.PlayerTiers(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(game.Counter(CounterType::Money), "25");
    game.Manager().MergeAction();
    EXPECT_EQ(game.PlayerTiers(), (std::vector<int>{1, 1}));
    EXPECT_EQ(game.Counter(CounterType::Money), "5");
    game.Manager().MergeAction();  // 5 left: too little
    EXPECT_EQ(merges, 2);
    EXPECT_FLOAT_EQ(game.Cash(), 5);
    EXPECT_EQ(game.PlayerTiers(), (std::vector<int>{1, 1}));
}

TEST(MergeAction, ControlFollowsSpawnsAndMergesAndPressingItMerges) {
    test::GameScene game;
    game.Ledger().ChangeCashValue(game.Manager(), 20);
    // The spawn cooldown is 2 s, about 120 frames, so 130 frames bring exactly one more warrior.
    game.Step(130);  // the second warrior: a pair, and the cash covers it
    ASSERT_EQ(game.PlayerTiers(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(game.mergeButton->Interactable());

    // Cash spent elsewhere shows at once, and a press then does nothing.
    game.Ledger().ChangeCashValue(game.Manager(), -1);
    EXPECT_FALSE(game.mergeButton->Interactable());
    game.Tap(game.ControlPoint(app::ControlId::Merge));
    EXPECT_EQ(game.PlayerTiers(), (std::vector<int>{0, 0}));

    game.Ledger().ChangeCashValue(game.Manager(), 1);
    EXPECT_TRUE(game.mergeButton->Interactable());
    // The balance is exactly 20 here, which is enough: the price may use up all the cash. A tap
    // that reached the field would shorten the cooldown from 2 s to 2/3 s.
    game.Tap(game.ControlPoint(app::ControlId::Merge));
    EXPECT_EQ(game.PlayerTiers(), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(game.Cash(), 0);
    EXPECT_FALSE(game.mergeButton->Interactable());
    // A press on the control is no tap on the field.
    EXPECT_FLOAT_EQ(game.Manager().CurrentSpawnCooldown(), 2);
}

// The control must look usable exactly when a press would merge, whatever changed the crowd or
// the balance since the last spawn, merge or fight action.
TEST(MergeAction, ControlFollowsEveryChangeOfCrowdOrBalance) {
    struct Case {
        const char* what;
        float cash;  // with a pair of tier 0 standing
        bool usableBefore;
        std::function<void(test::GameScene&)> change;
        bool usableAfter;
    };
    // The first two cases change the balance and keep the pair: a reward of 10 lifts 10 to exactly
    // 20, and an upgrade for 50 cuts 60 to 10. The last two leave a single warrior, so no pair is
    // left whatever the balance.
    const Case kCases[] = {
        {"a kill reward makes it affordable", 10, false,
         [](test::GameScene& game) {
             game.Manager()._unitCash = 10;
             // Guards the front() call below. A failed ASSERT leaves only this lambda, not the
             // test, and needs the void return type.
             ASSERT_FALSE(game.Manager().EnemyUnits().empty());
             game.Manager().UnitOnDeath(game.Manager().EnemyUnits().front().Get());
         },
         true},
        {"a purchase leaves too little", 60, true,
         [](test::GameScene& game) { game.maxWarriorsButton->Click(); }, false},
        {"a retry starts from one warrior", 20, true,
         [](test::GameScene& game) {
             game.Manager().GameOver();
             game.Manager().ResetGame();
         },
         false},
        {"continue starts from one warrior", 20, true,
         [](test::GameScene& game) {
             game.Manager().GameWin();
             game.Manager().NextLevel();
         },
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        test::GameScene game;
        game.FillPlayer({0, 0});
        game.Ledger().ChangeCashValue(game.Manager(), c.cash);
        EXPECT_EQ(game.mergeButton->Interactable(), c.usableBefore);
        c.change(game);
        // Read straight after the change, with no frame in between, so a button refreshed only on
        // the next frame would fail.
        EXPECT_EQ(game.mergeButton->Interactable(), c.usableAfter);
        // The control and the action agree.
        const int before = game.PlayerPile().Count();
        game.Manager().MergeAction();
        // A merge leaves one warrior fewer, so a smaller count means the action went through. It
        // must do so exactly when the button was usable.
        EXPECT_EQ(game.PlayerPile().Count() < before, c.usableAfter);
    }
}

}  // namespace
