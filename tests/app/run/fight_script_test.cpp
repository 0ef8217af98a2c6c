#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_reader.hpp"
#include "common/run_script.hpp"
#include "common/test_data.hpp"

namespace {

using app::Json;

// Runs a script on the default scene with the pinned numbers over it, or with a fixture file
// over it.
std::vector<Json> RunScript(const std::string& script, const std::string& sceneFile = {}) {
    std::vector<std::string> flags = test::PinnedNumbers();
    if (!sceneFile.empty()) {
        flags = {"--scene", test::DataDir() + "/scenes/" + sceneFile};
    }
    return test::RunScript(script, "3", std::move(flags));
}

TEST(FightScript, FightingWinsTheFirstLevelAndContinueBuildsTheSecond) {
    const std::vector<Json> s = RunScript(R"(wait 5
press fight
wait 4
dump
press upgrade-max-warriors
tap-field
wait 0.2
tap-field
wait 0.2
tap-field
wait 2
press fight
wait 5
dump
press upgrade-max-warriors
wait 3
press fight
wait 8
dump
press continue
dump
)");
    ASSERT_EQ(s.size(), 4u);
    // The first pack fell: it paid, and the world marched to the second.
    EXPECT_EQ(s[0]["pack_index"], 1);
    EXPECT_EQ(s[0]["events"]["end_pack"], 1);
    EXPECT_GT(s[0]["cash"].get<float>(), 0);
    EXPECT_EQ(s[0]["current_position"], 4);
    EXPECT_EQ(s[0]["track_pieces"], 2);
    EXPECT_EQ(s[0]["counters"]["PackProgress"], "packs 1/3");
    EXPECT_EQ(s[1]["pack_index"], 2);
    EXPECT_EQ(s[1]["current_position"], 8);
    EXPECT_EQ(s[1]["track_pieces"], 2);
    // The last pack fell: the game stopped and the win window came up.
    EXPECT_EQ(s[2]["game_stopped"], true);
    EXPECT_EQ(s[2]["events"]["game_win"], 1);
    EXPECT_TRUE(s[2]["enemy_units"].empty());
    EXPECT_EQ(s[2]["screens"]["win"], true);
    EXPECT_EQ(s[2]["screens"]["main"], false);
    EXPECT_EQ(s[2]["counters"]["PackProgress"], "packs 3/3");
    EXPECT_GT(s[2]["cash"].get<float>(), s[1]["cash"].get<float>());
    // Continue: the second level from its first pack, one warrior; cash and the march stay.
    EXPECT_EQ(s[3]["levels_played"], 1);
    EXPECT_EQ(s[3]["level_label"], "level 2");
    EXPECT_EQ(s[3]["pack_index"], 0);
    EXPECT_EQ(s[3]["counters"]["PackProgress"], "packs 0/3");
    EXPECT_EQ(s[3]["game_stopped"], false);
    EXPECT_EQ(s[3]["screens"]["main"], true);
    EXPECT_EQ(s[3]["player_pile"].size(), 1u);
    EXPECT_FALSE(s[3]["enemy_units"].empty());
    EXPECT_EQ(s[3]["cash"], s[2]["cash"]);
    EXPECT_EQ(s[3]["current_position"], 8);
}

TEST(FightScript, AnEnemyLeftToCloseInLosesTheLevelAndRetryRebuildsIt) {
    // A first pack of one boss too strong for the starting crowd.
    const std::vector<Json> s = RunScript(R"(wait 9
dump
wait 12
dump
press retry
dump
)",
                                          "ogre_first.json");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]["events"]["game_over"], 0);
    // Within reach of the crowd the enemy started the fight itself, won it, and stepped on.
    EXPECT_GE(s[1]["events"]["game_over"].get<int>(), 1);
    EXPECT_EQ(s[1]["screens"]["lose"], true);
    EXPECT_TRUE(s[1]["player_pile"].empty());
    EXPECT_TRUE(s[1]["player_units"].empty());
    EXPECT_EQ(s[1]["enemy_units"].size(), 1u);  // it stays until the retry
    EXPECT_EQ(s[1]["cash"], 0);
    EXPECT_EQ(s[1]["game_stopped"], false);
    // Retry: the same pack afresh, one warrior, back at the start.
    EXPECT_EQ(s[2]["events"]["reset_game"], 1);
    EXPECT_EQ(s[2]["screens"]["main"], true);
    EXPECT_EQ(s[2]["screens"]["lose"], false);
    EXPECT_EQ(s[2]["pack_index"], 0);
    EXPECT_EQ(s[2]["levels_played"], 0);
    EXPECT_EQ(s[2]["player_pile"].size(), 1u);
    EXPECT_EQ(s[2]["enemy_units"].size(), 1u);
    EXPECT_EQ(s[2]["enemy_root"], Json::array({0, 0, 0}));
}

TEST(FightScript, UpgradeButtonsShowTheirPriceRepaintEachOtherAndEndAtMax) {
    std::string script = "cash 34\ndump\npress upgrade-max-warriors\ndump\ncash 2016\n";
    for (int i = 0; i < 10; ++i) script += "press upgrade-income\n";  // every step of the track
    script += "dump\n";
    const std::vector<Json> s = RunScript(script);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]["counters"]["MaxWarriorsCost"], "10$");
    EXPECT_EQ(s[0]["counters"]["IncomeMultCost"], "25$");
    EXPECT_EQ(s[0]["buttons"]["upgrade-max-warriors"], true);
    EXPECT_EQ(s[0]["buttons"]["upgrade-income"], true);
    // Buying one puts the other out of reach at once: 24 left for a price of 25.
    EXPECT_EQ(s[1]["cash"], 24);
    EXPECT_EQ(s[1]["counters"]["MaxWarriorsCost"], "20$");
    EXPECT_EQ(s[1]["buttons"]["upgrade-max-warriors"], true);
    EXPECT_EQ(s[1]["buttons"]["upgrade-income"], false);
    // The last step: "MAX", unusable, whatever the balance.
    EXPECT_EQ(s[2]["cash"], 0);
    EXPECT_EQ(s[2]["counters"]["IncomeMultCost"], "MAX");
    EXPECT_EQ(s[2]["buttons"]["upgrade-income"], false);
    EXPECT_EQ(s[2]["tracks"]["income_mult"]["is_max"], true);
}

}  // namespace
