#include "tools/bench_setup/bench_battle.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "game/flow/game_manager.hpp"

namespace {

TEST(BenchBattle, BothSidesAreMadeAndTheFightKillsWithinSeconds) {
    constexpr int kSide = 60;  // more than a chunk: the sides are filled in two
    app::SceneLoad load = app::LoadBenchBattle(kSide);
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60.0f);
    session.Start();
    const app::BenchBattle battle(session, kSide);
    const game::GameManager& gm = *session.Objects().gameManager;
    EXPECT_EQ(gm.PlayerUnits().size(), static_cast<size_t>(kSide));
    EXPECT_EQ(gm.EnemyUnits().size(), static_cast<size_t>(kSide));
    int frames = 0;
    for (; frames < 600 && battle.Alive() == 2 * kSide; ++frames) session.Frame();
    EXPECT_LT(battle.Alive(), 2u * kSide) << "no one died in " << frames << " frames";
}

// The battle is built through the first pack of the manager's level table; a session without
// one is refused instead of written past the table's end.
TEST(BenchBattle, ASessionWithoutTheBattlePackIsRefused) {
    app::SceneLoad load = app::LoadBenchBattle(10);
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    app::GameSession session(std::move(*load.data), 1, 1.0f / 60.0f);
    session.Start();
    session.Objects().gameManager->_levels[0]._packs.clear();
    EXPECT_THROW(app::BenchBattle(session, 10), std::invalid_argument);
}

// The side is bounded by the scene's own validation: a pack's count, then the field's memory.
TEST(BenchBattle, SidesPastWhatASceneMayFieldDoNotLoad) {
    struct Case {
        int perSide;
        const char* says;  // nullptr: loads
    };
    const Case cases[] = {
        {1, nullptr},
        {10000, nullptr},
        {16000, "MB"},
        {20001, "count"},
    };
    for (const Case& c : cases) {
        const app::SceneLoad load = app::LoadBenchBattle(c.perSide);
        if (c.says == nullptr) {
            EXPECT_TRUE(load.Ok()) << c.perSide << ": " << load.errors.front();
        } else {
            ASSERT_FALSE(load.Ok()) << c.perSide;
            EXPECT_NE(load.errors.front().find(c.says), std::string::npos)
                << c.perSide << ": " << load.errors.front();
        }
    }
}

}  // namespace
