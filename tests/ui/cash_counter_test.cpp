#include "ui/cash_counter.hpp"

#include <gtest/gtest.h>

namespace {

// 100 shown, then a kill of 30 on three coins: each coin adds its share, and only the last one
// brings the counter to the balance.
TEST(CashCounter, EachCoinAddsItsShareAndOnlyTheLastReachesTheBalance) {
    ui::CashCounter cash;
    cash.Settle(100);
    ui::CashCounter::Flight kill = cash.Hold(130, 30, 3);
    EXPECT_EQ(cash.Shown(), 100);
    for (const double shown : {110.0, 120.0, 130.0}) {
        cash.Land(kill);
        EXPECT_DOUBLE_EQ(cash.Shown(), shown);
    }
    cash.Land(kill);  // no coin left: nothing more
    EXPECT_EQ(cash.Shown(), 130);
}

// A purchase shows the new balance at once; coins that were in the air before it bring nothing,
// landing one by one or all at once, while a later kill's coins count up as usual.
TEST(CashCounter, CoinsOfAFlightFromBeforeAPurchaseBringNothing) {
    ui::CashCounter cash;
    cash.Settle(100);
    ui::CashCounter::Flight before = cash.Hold(130, 30, 3);
    cash.Land(before);
    EXPECT_EQ(cash.Shown(), 110);
    cash.Settle(80);  // 50 spent of the true 130
    ui::CashCounter::Flight after = cash.Hold(110, 30, 2);
    EXPECT_EQ(cash.Shown(), 80);
    cash.Land(before);
    EXPECT_EQ(cash.Shown(), 80);
    cash.Land(after);
    EXPECT_EQ(cash.Shown(), 95);
    cash.LandAll(before);
    EXPECT_EQ(cash.Shown(), 95);
    cash.Land(after);
    EXPECT_EQ(cash.Shown(), 110);
}

}  // namespace
