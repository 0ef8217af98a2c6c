/*
 * Exercises a track of value and cost steps on its own, without a ledger: how far it advances,
 * when it reports its maximum, and what a clone shares with its source. Levels count from 1, so a
 * track of three steps ends at level 3.
 */
#include <gtest/gtest.h>

#include "economic/economic_entry.hpp"

namespace {

using economic::EconomicEntry;

TEST(EconomicEntry, ThreeStepTrackAdvancesTwiceThenStaysAtItsLastStep) {
    EconomicEntry track{{5, 10}, {8, 30}, {12, 99}};
    EXPECT_EQ(track.CurrentLevel(), 1);
    EXPECT_EQ(track.CurrentValue().Value, 5);
    EXPECT_FALSE(track.IsMax());

    EXPECT_TRUE(track.Advance());
    EXPECT_EQ(track.CurrentLevel(), 2);
    EXPECT_EQ(track.CurrentValue().Cost, 30);
    EXPECT_FALSE(track.IsMax());

    EXPECT_TRUE(track.Advance());
    EXPECT_EQ(track.CurrentLevel(), 3);
    EXPECT_EQ(track.CurrentValue().Value, 12);
    EXPECT_TRUE(track.IsMax());

    // Past the last step there is nothing to read: the advance is refused.
    EXPECT_FALSE(track.Advance());
    EXPECT_EQ(track.CurrentLevel(), 3);
    EXPECT_EQ(track.CurrentValue().Value, 12);
}

TEST(EconomicEntry, OneStepTrackIsAtItsMaximumFromTheStart) {
    EconomicEntry track{{3, 50}};
    EXPECT_TRUE(track.IsMax());
    EXPECT_FALSE(track.Advance());
    EXPECT_EQ(track.CurrentLevel(), 1);
}

TEST(EconomicEntry, CloneOfALevelThreeTrackStartsAtLevelOneOnTheSameRecords) {
    // The source is moved to level 3 first, so that a clone at level 1 shows the level was not
    // copied.
    EconomicEntry track{{1, 10}, {2, 20}, {3, 0}};
    track.Advance();
    track.Advance();

    const EconomicEntry clone = track.Clone();
    EXPECT_EQ(clone.CurrentLevel(), 1);
    EXPECT_EQ(track.CurrentLevel(), 3) << "the source keeps its level";
    ASSERT_EQ(clone.Upgrades().size(), 3u);
    // The elements are reached through ->, so this compares which records they refer to, not their
    // contents.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(clone.Upgrades()[i], track.Upgrades()[i]) << i;

    track.Upgrades()[0]->Cost = 15;  // a shared record: the clone sees the change
    EXPECT_EQ(clone.CurrentValue().Cost, 15);
}

}  // namespace
