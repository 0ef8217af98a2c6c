/*
 * Tests the ledger that holds a balance per key and a track per type, and that repaints the listed
 * buttons when a balance changes. The fixture supplies a started scene and a key whose balance is
 * 0; each test registers its own tracks and then drives them through ChangeCashValue and
 * TryUpgrade. Refusals are checked from both sides: the returned value, and the balance, level or
 * label that has to stay as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy_fixture.hpp"

namespace {

using economic::EconomicEntry;
using economic::EconomicManager;
using Result = economic::EconomicManager::RegisterResult;

class Ledger : public test::EconomyFixture {};

TEST_F(Ledger, LivesOnItsOwnNamedObject) {
    EXPECT_EQ(scene.FindObject("Economic.EconomicManager"), &ledger->Owner());
    EXPECT_EQ(&EconomicManager::Instance(), ledger);
}

TEST_F(Ledger, ThreeStepTrackChargesTwoStepsAndNeverTheLast) {
    EconomicEntry track{{5, 10}, {8, 30}, {12, 99}};
    ASSERT_EQ(ledger->Register(key, 0, track, nullptr, nullptr), Result::Registered);
    ledger->ChangeCashValue(key, 1000);
    EXPECT_EQ(ledger->GetCurrentValue(0), 5);

    // The cost charged is that of the step being left: 1000 - 10 = 990, then 990 - 30 = 960. The
    // 99 on the last step is never charged, because there is no step to move to.
    EXPECT_TRUE(ledger->TryUpgrade(key, 0));
    EXPECT_EQ(Balance(), 990);
    EXPECT_TRUE(ledger->TryUpgrade(key, 0));
    EXPECT_EQ(Balance(), 960);
    EXPECT_EQ(ledger->GetCurrentLevel(0), 3);
    EXPECT_EQ(ledger->GetCurrentValue(0), 12);

    EXPECT_FALSE(ledger->TryUpgrade(key, 0)) << "no step past the last";
    EXPECT_EQ(Balance(), 960);
    EXPECT_EQ(ledger->GetCurrentLevel(0), 3);
}

// A single-precision balance stops taking a reward of 1 at 2^24; no reward may be lost at any
// balance play can reach.
TEST_F(Ledger, SmallRewardsAddUpAtLargeBalances) {
    struct Case {
        double start;
        float reward;
        double expected;  // after three rewards
    };
    // In the second case a float balance would go from 16777215 to 16777216 and stay there, while
    // a double reaches 16777218. The rewards and sums are exact in binary, so the results can be
    // compared with plain equality.
    const Case kCases[] = {
        {16777216, 1, 16777219},
        {16777215, 1, 16777218},
        {1e12, 18.75f, 1e12 + 56.25},
        {-16777216, 1, -16777213},
    };
    for (const Case& c : kCases) {
        // Registering again sets the balance back to 0, so the next line brings it to the case's
        // start and nothing carries over from the case before.
        ledger->RegisterCash(key);
        ledger->ChangeCashValue(key, c.start);
        for (int i = 0; i < 3; ++i) ledger->ChangeCashValue(key, c.reward);
        EXPECT_EQ(Balance(), c.expected) << c.start << " + 3 x " << c.reward;
    }
}

TEST_F(Ledger, TryUpgradeTakesAnExactBalanceAndRefusesWhatItCannotPay) {
    EconomicEntry track{{1, 20}, {2, 40}, {3, 0}};
    ASSERT_EQ(ledger->Register(key, 1, track, nullptr, nullptr), Result::Registered);
    engine::Object stranger;

    // 19.5 and 0.5 are exact in binary and add up to exactly 20, which makes the later purchase a
    // true test of balance equal to price.
    ledger->ChangeCashValue(key, 19.5f);
    EXPECT_FALSE(ledger->TryUpgrade(key, 1)) << "below the price";
    EXPECT_FALSE(ledger->TryUpgrade(key, 0)) << "unregistered type";
    EXPECT_FALSE(ledger->TryUpgrade(stranger, 1)) << "key without a balance";
    EXPECT_EQ(Balance(), 19.5f);
    EXPECT_EQ(ledger->GetCurrentLevel(1), 1);

    ledger->ChangeCashValue(key, 0.5f);
    EXPECT_TRUE(ledger->TryUpgrade(key, 1));
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(ledger->GetCurrentLevel(1), 2);
    // After the purchase the current cost is the price of the next step, 40, not the 20 just paid.
    EXPECT_EQ(ledger->GetCurrentCost(1), 40);
}

TEST_F(Ledger, RegisterCashResetsAHeldBalance) {
    ledger->ChangeCashValue(key, 75);
    ledger->RegisterCash(key);
    EXPECT_EQ(Balance(), 0);
}

// A spend larger than the balance is not refused or cut at 0 here; the price check belongs to
// TryUpgrade.
TEST_F(Ledger, BalanceHasNoFloor) {
    EXPECT_EQ(ledger->ChangeCashValue(key, -30), -30);
}

TEST_F(Ledger, ChangeByZeroRepaintsEveryButtonAndReturnsTheBalance) {
    EconomicEntry a{{1, 20}, {2, 0}};
    EconomicEntry b{{1, 30}, {2, 0}};
    RegisterWithButton(0, a);
    RegisterWithButton(1, b);
    ledger->ChangeCashValue(key, 25);
    prices[0]->SetText("stale");
    prices[1]->SetText("stale");
    // Both states are set to the opposite of what a balance of 25 calls for with prices of 20 and
    // 30, so they come out right only if each button is re-checked.
    buttons[0]->_targetButton->SetInteractable(false);
    buttons[1]->_targetButton->SetInteractable(true);

    EXPECT_EQ(ledger->ChangeCashValue(key, 0), 25);
    EXPECT_EQ(Price(0), "20$");
    EXPECT_EQ(Price(1), "30$");
    EXPECT_TRUE(Usable(0));
    EXPECT_FALSE(Usable(1));
}

TEST_F(Ledger, BalanceChangesFlipButtonsAtOnce) {
    EconomicEntry track{{1, 50}, {2, 0}};
    RegisterWithButton(0, track);
    EXPECT_FALSE(Usable(0));
    ledger->ChangeCashValue(key, 50);  // a kill reward reaching the price
    EXPECT_TRUE(Usable(0));
    ledger->ChangeCashValue(key, -20);  // a merge spending below it
    EXPECT_FALSE(Usable(0));
}

TEST_F(Ledger, UnregisteredTypeQueriesGiveMinusOne) {
    EconomicEntry track{{4, 10}};
    ASSERT_EQ(ledger->Register(key, 0, track, nullptr, nullptr), Result::Registered);
    // Type 0 is the one registered; -1 stands for an index below the range, which has to read as
    // unregistered too.
    for (int type : {1, 2, -1}) {
        EXPECT_EQ(ledger->GetCurrentLevel(type), -1) << type;
        EXPECT_EQ(ledger->GetCurrentCost(type), -1) << type;
        EXPECT_EQ(ledger->GetCurrentValue(type), -1) << type;
    }
}

TEST_F(Ledger, RegisterWithoutButtonStoresTheTrackAndListsNothing) {
    EconomicEntry withButton{{1, 20}, {2, 0}};
    EconomicEntry without{{7, 5}, {9, 0}};
    RegisterWithButton(0, withButton);
    ASSERT_EQ(ledger->Register(key, 1, without, nullptr, nullptr), Result::Registered);
    EXPECT_EQ(ledger->GetCurrentValue(1), 7);

    // Button 1 shows a price of its own but was never handed to the ledger.
    EconomicEntry other{{1, 60}, {2, 0}};
    // Linking the button directly goes round the ledger's list, so later balance changes do not
    // reach it.
    buttons[1]->Link(key, other, ui::CounterType::IncomeMultCost, nullptr);
    prices[0]->SetText("stale");
    prices[1]->SetText("stale");
    ledger->ChangeCashValue(key, 100);
    EXPECT_EQ(Price(0), "20$");
    EXPECT_EQ(Price(1), "stale");
    // The new balance of 100 would cover the price of 60, so a listed button would be usable by
    // now.
    EXPECT_FALSE(Usable(1)) << "not re-checked after the balance rose";
}

TEST_F(Ledger, UnregisteredCashKeyChangesNothing) {
    EconomicEntry track{{1, 20}, {2, 0}};
    RegisterWithButton(0, track);
    ledger->ChangeCashValue(key, 5);
    prices[0]->SetText("stale");
    engine::Object stranger;

    EXPECT_FALSE(ledger->GetCashValue(stranger).has_value());
    // A key without a balance gives an empty result, which callers can tell from a balance of 0.
    EXPECT_FALSE(ledger->ChangeCashValue(stranger, 500).has_value());
    EXPECT_FALSE(ledger->GetCashValue(stranger).has_value()) << "no balance was created";
    EXPECT_EQ(Balance(), 5);
    EXPECT_EQ(Price(0), "stale") << "no button was repainted";
}

TEST_F(Ledger, RefusedRegistrationsChangeNothing) {
    EconomicEntry first{{3, 10}, {4, 0}};
    EconomicEntry second{{8, 70}, {9, 0}};
    EconomicEntry empty;
    RegisterWithButton(0, first);

    int calls = 0;
    // Both refusals have to come before the button is linked or listed; otherwise button 1 would
    // show the price of a track that is not in force.
    EXPECT_EQ(ledger->Register(key, 0, second, buttons[1], [&] { ++calls; }),
              Result::DuplicateType);
    EXPECT_EQ(ledger->Register(key, 1, empty, buttons[1], [&] { ++calls; }), Result::EmptyTrack);

    EXPECT_EQ(ledger->GetCurrentValue(0), 3) << "the first track stays in force";
    EXPECT_EQ(ledger->GetCurrentLevel(1), -1);
    EXPECT_FALSE(buttons[1]->IsLinked());
    EXPECT_EQ(Price(1), "");
    // A balance change repaints each listed button, so button 1 would show a price here if either
    // refusal had listed it.
    ledger->ChangeCashValue(key, 100);
    EXPECT_EQ(Price(1), "") << "the refused button was not listed";
    EXPECT_EQ(calls, 0);
}

TEST_F(Ledger, TrackOfADeadOwnerReadsUnregisteredAndMayBeRegisteredAgain) {
    auto track = std::make_unique<EconomicEntry>(EconomicEntry{{2, 10}});
    ASSERT_EQ(ledger->Register(key, 0, *track, nullptr, nullptr), Result::Registered);
    // The track is destroyed while still registered. From then on its type reads as -1, an upgrade
    // is refused, and a new track may take the type without a DuplicateType result.
    track.reset();
    EXPECT_EQ(ledger->GetCurrentValue(0), -1);
    EXPECT_FALSE(ledger->TryUpgrade(key, 0));

    EconomicEntry replacement{{6, 10}};
    EXPECT_EQ(ledger->Register(key, 0, replacement, nullptr, nullptr), Result::Registered);
    EXPECT_EQ(ledger->GetCurrentValue(0), 6);
}

}  // namespace
