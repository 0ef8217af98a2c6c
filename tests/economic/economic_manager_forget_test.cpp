/*
 * Checks what Forget releases: the key's balance, its types and its listed buttons, and nothing
 * that belongs to another key. The first test refuses a successor before the call and accepts the
 * same registration after it.
 */
#include <gtest/gtest.h>

#include "economy_fixture.hpp"

namespace {

using economic::EconomicEntry;
using Result = economic::EconomicManager::RegisterResult;

class LedgerForget : public test::EconomyFixture {};

TEST_F(LedgerForget, SuccessorTakesOverTheTypesAndButtonsOfAForgottenKey) {
    // The old owner is still alive: its tracks would otherwise block the successor's.
    EconomicEntry oldTrack{{5, 10}, {8, 0}};
    EconomicEntry oldOther{{1, 10}, {2, 0}};
    RegisterWithButton(0, oldTrack);
    ASSERT_EQ(ledger->Register(key, 1, oldOther, buttons[1], nullptr), Result::Registered);
    ledger->ChangeCashValue(key, 50);

    engine::Object successor;
    EconomicEntry newTrack{{7, 30}, {9, 0}};
    // Types are held across keys: key still has type 0 through a living track, so another key is
    // refused as well.
    EXPECT_EQ(ledger->Register(successor, 0, newTrack, buttons[0], nullptr), Result::DuplicateType);

    ledger->Forget(key);
    EXPECT_FALSE(ledger->GetCashValue(key).has_value());
    EXPECT_EQ(ledger->GetCurrentLevel(0), -1);
    EXPECT_EQ(ledger->GetCurrentLevel(1), -1);

    ledger->RegisterCash(successor);
    ASSERT_EQ(ledger->Register(successor, 0, newTrack, buttons[0], nullptr), Result::Registered);
    EXPECT_EQ(ledger->GetCurrentValue(0), 7);
    EXPECT_EQ(Price(0), "30$");

    // Only the successor's button is repainted now, and it is listed once.
    prices[0]->SetText("stale");
    prices[1]->SetText("stale");
    ledger->ChangeCashValue(successor, 30);
    EXPECT_EQ(Price(0), "30$");
    EXPECT_EQ(Price(1), "stale");
    EXPECT_TRUE(Usable(0));
}

TEST_F(LedgerForget, OtherKeysKeepWhatTheyHold) {
    engine::Object other;
    ledger->RegisterCash(other);
    ledger->ChangeCashValue(other, 12);
    EconomicEntry track{{3, 10}};
    // This key holds type 1, the type the other test's forgotten key held, and has no button.
    ASSERT_EQ(ledger->Register(other, 1, track, nullptr, nullptr), Result::Registered);

    ledger->Forget(key);
    EXPECT_EQ(ledger->GetCashValue(other), 12);
    EXPECT_EQ(ledger->GetCurrentValue(1), 3);
}

}  // namespace
