#include <gtest/gtest.h>

#include "game/units/team_filters.hpp"

namespace {

using game::BodyFilter;
using game::TeamId;
using game::WeaponFilter;

// A weapon pairs with a body exactly when its hook would act on the entry: a body of another
// side, and damage to deal. A glide does not keep a body from being hit.
TEST(TeamFilters, WeaponMeetsABodyOnlyWhenItsEntryWouldHurt) {
    struct Case {
        TeamId weapon;
        float damage;
        TeamId body;
        bool gliding;
        bool meets;
    };
    const Case kCases[] = {
        {TeamId::Enemy, 2, TeamId::Player, false, true},
        {TeamId::Enemy, 2, TeamId::Player, true, true},
        {TeamId::Player, 0.5f, TeamId::Enemy, false, true},
        {TeamId::Player, 0.5f, TeamId::Enemy, true, true},
        {TeamId::Enemy, 2, TeamId::Enemy, false, false},
        {TeamId::Player, 3, TeamId::Player, true, false},
        {TeamId::Player, 0, TeamId::Enemy, false, false},
        {TeamId::Enemy, 0, TeamId::Player, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.weapon) << " " << c.damage << " "
                                        << static_cast<int>(c.body) << " " << c.gliding);
        EXPECT_EQ(WeaponFilter(c.weapon, c.damage).Meets(BodyFilter(c.body, c.gliding)), c.meets);
    }
}

// Solid bodies push each other whatever their sides; a gliding one pushes nobody and pairs
// with no body; everything else (walls, piles) still meets them all.
TEST(TeamFilters, BodiesMeetEachOtherUnlessOneGlides) {
    const engine::CollisionFilter other;
    for (TeamId a : {TeamId::Player, TeamId::Enemy}) {
        for (TeamId b : {TeamId::Player, TeamId::Enemy}) {
            EXPECT_TRUE(BodyFilter(a, false).Meets(BodyFilter(b, false)));
            EXPECT_FALSE(BodyFilter(a, true).Meets(BodyFilter(b, false)));
            EXPECT_FALSE(BodyFilter(a, true).Meets(BodyFilter(b, true)));
        }
        EXPECT_TRUE(BodyFilter(a, true).Meets(other));
        EXPECT_TRUE(WeaponFilter(a, 1).Meets(other));
    }
}

}  // namespace
