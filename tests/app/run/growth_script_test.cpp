#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_reader.hpp"
#include "common/run_script.hpp"

namespace {

using app::Json;

std::vector<Json> RunScript(const std::string& script) {
    return test::RunScript(script, "5", test::PinnedNumbers());
}

std::vector<int> Tiers(const Json& s) {
    std::vector<int> tiers;
    for (const Json& w : s["player_pile"]) tiers.push_back(w["tier"].get<int>());
    return tiers;
}

TEST(GrowthScript, CashCountsEveryUnitAboveSixteenMillion) {
    const std::vector<Json> s = RunScript("cash 16777216\ncash 1\ncash 1\ncash 1\ndump\n");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["cash"], 16777219);
    EXPECT_EQ(s[0]["counters"]["Money"], "16.8M");
}

// The pinned numbers: a crowd of at most 3 at first, merges at 20, the next step of the crowd at
// 10 and then at 20.
TEST(GrowthScript, CrowdGrowsOnItsCooldownMergesAndBuysTheNextStep) {
    const std::vector<Json> s = RunScript(R"(cash 100
dump
wait 2.1
dump
press merge
dump
tap-field
wait 0.2
tap-field
wait 0.2
tap-field
wait 0.2
tap-field
dump
wait 0.5
dump
press upgrade-max-warriors
wait 2
dump
wait 2.5
tap-field
dump
)");
    ASSERT_EQ(s.size(), 7u);

    // From the start on, before the first frame too, the crowd counter follows the crowd and
    // its limit, and the growth rate shows.
    const char* crowd[] = {"1/3", "2/3", "1/3", "2/3", "2/3", "3/4", "4/4"};
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i]["counters"]["CrowdCount"], crowd[i]) << "dump " << i;
    EXPECT_EQ(s[0]["counters"]["SpawnCount"], "0.50/sec");

    EXPECT_EQ(Tiers(s[0]), (std::vector<int>{0}));
    EXPECT_EQ(s[0]["cash"], 100);
    EXPECT_EQ(s[0]["counters"]["Money"], "100");
    EXPECT_EQ(s[0]["counters"]["MergeCost"], "20$");
    EXPECT_EQ(s[0]["counters"]["MaxWarriorsLevel"], "1 lvl");
    EXPECT_EQ(s[0]["counters"]["MaxWarriorsCost"], "10$");
    EXPECT_EQ(s[0]["tracks"]["max_warriors"],
              Json::parse(R"({"level": 1, "value": 3, "cost": 10, "is_max": false})"));

    // A warrior 2 s in; with the pair and the cash the merge control is usable.
    EXPECT_EQ(Tiers(s[1]), (std::vector<int>{0, 0}));
    EXPECT_EQ(s[1]["counters"]["SpawnCount"], "0.50/sec");
    EXPECT_EQ(s[1]["buttons"]["merge"], true);

    EXPECT_EQ(Tiers(s[2]), (std::vector<int>{1}));
    EXPECT_EQ(s[2]["cash"], 80);
    EXPECT_EQ(s[2]["counters"]["Money"], "80");
    EXPECT_EQ(s[2]["events"]["merge"], 1);
    EXPECT_EQ(s[2]["buttons"]["merge"], false);

    // Under taps the next warrior comes 2/3 s after the last, not 2 s.
    EXPECT_EQ(Tiers(s[3]), (std::vector<int>{1, 0}));
    EXPECT_LT(s[3]["time"].get<double>(), 2.9);
    EXPECT_EQ(s[3]["counters"]["SpawnCount"], "1.50/sec");
    EXPECT_EQ(s[4]["counters"]["SpawnCount"], "0.50/sec");

    EXPECT_EQ(s[5]["tracks"]["max_warriors"],
              Json::parse(R"({"level": 2, "value": 4, "cost": 20, "is_max": false})"));
    EXPECT_EQ(s[5]["counters"]["MaxWarriorsLevel"], "2 lvl");
    EXPECT_EQ(s[5]["counters"]["MaxWarriorsCost"], "20$");
    EXPECT_EQ(s[5]["cash"], 70);
    EXPECT_EQ(Tiers(s[5]), (std::vector<int>{1, 0, 0}));

    // Full at 4: a tap on the field finds no room.
    EXPECT_EQ(Tiers(s[6]), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(s[5]["events"]["max_unit_count"], 0);
    EXPECT_EQ(s[6]["events"]["max_unit_count"], 1);
}

}  // namespace
