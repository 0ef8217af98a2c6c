/*
 * Checks the texts that tell the player what an upgrade step gives, as a count of warriors and as
 * an income multiplier.
 */
#include "ui/upgrade_gain_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UpgradeGainText, SaysWhatTheNextStepGives) {
    struct Case {
        float current, next;
        const char* warriors;
        const char* income;
    };
    // Fractional steps still give a whole number of warriors: 1.25 to 1.5 is +0, while 2.5 to 3 is
    // +1.
    const Case cases[] = {
        {3, 4, "+1 warrior", "x3 \u2192 x4"},
        {8, 10, "+2 warriors", "x8 \u2192 x10"},
        {1, 1.25f, "+0 warriors", "x1 \u2192 x1.25"},
        {1.25f, 1.5f, "+0 warriors", "x1.25 \u2192 x1.5"},
        {2.5f, 3, "+1 warrior", "x2.5 \u2192 x3"},
        {1000, 1001, "+1 warrior", "x1,000 \u2192 x1,001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(ui::MaxWarriorsGainText(c.current, c.next), c.warriors);
        EXPECT_EQ(ui::IncomeGainText(c.current, c.next), c.income);
    }
    EXPECT_EQ(ui::CountOfText(5, 6), "5/6");
}

}  // namespace
