#include <gtest/gtest.h>

#include "common/game_fixture.hpp"

namespace {

game::Unit& NewEnemyUnit(test::GameScene& game, int tier = 0) {
    return *game.Manager()._unitCollection.CreateUnit(tier, *game.EnemyPile().UnitsRoot(),
                                                      std::nullopt, std::nullopt, game.Manager());
}

TEST(Unit, ForcedAnimationsFaceTheParentsWayAndSwitchTheirBool) {
    test::GameScene game;  // the enemy pile is turned half round
    struct Case {
        void (game::Unit::*force)(bool);
        int parameter;
        bool (game::Unit::*flag)() const;
    };
    const Case kCases[] = {
        {&game::Unit::ForceRunAnimation, game::Unit::Run, &game::Unit::IsForcedRun},
        {&game::Unit::ForceWalkAnimation, game::Unit::Walk, &game::Unit::IsForcedWalk},
    };
    for (const auto& c : kCases) {
        game::Unit& unit = NewEnemyUnit(game);
        unit.GetTransform().SetEulerAngles({0, 37, 0});
        (unit.*c.force)(true);
        const glm::vec3 parentForward = game.EnemyPile().UnitsRoot()->Forward();
        EXPECT_NEAR(glm::dot(unit.GetTransform().Forward(), parentForward), 1.0f, 1e-5f);
        EXPECT_TRUE(unit._animator->GetBool(c.parameter));
        EXPECT_TRUE((unit.*c.flag)());
        (unit.*c.force)(false);
        EXPECT_FALSE(unit._animator->GetBool(c.parameter));
        EXPECT_FALSE((unit.*c.flag)());
    }
}

TEST(Unit, FlushMovesItToTheFightingLayer) {
    test::GameScene game;
    game::Unit& unit = NewEnemyUnit(game);
    EXPECT_EQ(unit.Owner().LayerName(), "Pile");
    unit.Flush();
    EXPECT_EQ(unit.Owner().LayerName(), "Playable");
}

}  // namespace
