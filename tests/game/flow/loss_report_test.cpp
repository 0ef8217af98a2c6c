#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/snapshot.hpp"
#include "common/game_fixture.hpp"
#include "game/flow/loss_report.hpp"

namespace {

using game::LoseAdvice;

// The advice a lost fight gets, from the state the game was in: how the crowd went (by the
// fight control or the enemy's approach), how full it was, and what the cash could buy. The
// fixture's crowd holds 10, its next step costs 50.
TEST(LoseAdvice, ChosenFromHowTheCrowdWentAndWhatTheCashBuys) {
    enum class Sent { Control, Approach };
    struct Send {
        int warriors;
        Sent by;
    };
    const struct Case {
        const char* name;
        std::vector<Send> sends;
        float cash;
        bool crowdTrackAtItsEnd;
        const char* advice;
    } kCases[] = {
        {"sent before the crowd was full", {{3, Sent::Control}}, 0, false, "wait_full_crowd"},
        {"caught by the enemy half grown", {{3, Sent::Approach}}, 500, false, "tap_faster"},
        {"a full crowd, warriors in reach", {{10, Sent::Control}}, 50, false, "buy_warriors"},
        {"a full crowd, warriors out of reach", {{10, Sent::Approach}}, 49, false, "merge_up"},
        {"a full crowd, no step left to buy", {{10, Sent::Control}}, 5000, true, "merge_up"},
        // The main body decided the fight, not a straggler sent after it.
        {"full, then one more", {{10, Sent::Approach}, {1, Sent::Control}}, 0, false, "merge_up"},
        {"one, then the full crowd",
         {{1, Sent::Control}, {10, Sent::Control}},
         0,
         false,
         "merge_up"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameOptions options;
        if (c.crowdTrackAtItsEnd) options.maxWarriors = {{10, 0}};
        test::GameScene game(options);
        game::GameManager& gm = game.Manager();
        EXPECT_EQ(app::TakeSnapshot(game.session)["lose_advice"], nullptr);
        for (const Send& send : c.sends) {
            game.FillPlayer(std::vector<int>(static_cast<size_t>(send.warriors), 0));
            if (send.by == Sent::Control) {
                gm.FightAction();
            } else {
                gm.ApproachFight();
            }
        }
        game.Ledger().ChangeCashValue(gm, c.cash);
        gm.GameOver();
        EXPECT_EQ(app::TakeSnapshot(game.session)["lose_advice"], c.advice);
        gm.ResetGame();
        EXPECT_EQ(app::TakeSnapshot(game.session)["lose_advice"], nullptr) << "after the retry";
    }
}

// The report the window reads: the pack as drawn and every warrior sent against it, and a new
// pack starts a new one.
TEST(LossReport, CountsThePackAndEveryWarriorSentByTier) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 2, {2}, 3);
    test::GameScene game(options);
    game::GameManager& gm = game.Manager();
    EXPECT_EQ(gm.Loss().pack, (std::vector<int>{0, 0, 3}));
    game.FillPlayer({0, 1, 0});
    gm.FightAction();
    game.FillPlayer({1});
    gm.FightAction();
    EXPECT_EQ(gm.Loss().crowd, (std::vector<int>{2, 2}));
    EXPECT_EQ(gm.Loss().largestSend, 3);

    gm.GameOver();
    gm.ResetGame();
    EXPECT_EQ(gm.Loss().pack, (std::vector<int>{0, 0, 3}));
    EXPECT_TRUE(gm.Loss().crowd.empty()) << "the retry starts a new report";
}

}  // namespace
