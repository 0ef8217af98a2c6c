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
    return test::RunScript(script, "11", test::PinnedNumbers());
}

// A first play of the default scene: the first hint waits for a tap, hands over to the second,
// which goes with the first fight; the marker answers a tap on a full crowd; coins fly on kills
// and leave nothing behind.
TEST(FirstPlayScript, HintsRetireAndCoinsLeaveNoTrace) {
    const std::vector<Json> s = RunScript(R"(dump
tap-field
wait 3
dump
wait 4
tap-field
dump
press fight
wait 1.5
dump
wait 23
dump
)");
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0]["tutorials"]["t1"]["active"], true);
    EXPECT_EQ(s[0]["tutorials"]["t2"]["finger"], false);
    EXPECT_EQ(s[1]["tutorials"]["t1"]["active"], false);
    EXPECT_EQ(s[1]["tutorials"]["t2"]["finger"], true);

    // A tap once the crowd is full: the marker shows and the third hint points.
    EXPECT_EQ(s[2]["marker"], true);
    EXPECT_EQ(s[2]["tutorials"]["t3"]["finger"], true);
    EXPECT_EQ(s[2]["events"]["max_unit_count"], 1);

    EXPECT_EQ(s[3]["tutorials"]["t2"]["active"], false)
        << "the first fight retires the second hint";
    EXPECT_GT(s[4]["cash"].get<double>(), 0.0) << "kills paid";
    EXPECT_EQ(s[4]["coins"], 0) << "every flight ended and destroyed its icons";
    EXPECT_EQ(s[4]["sequences"], 0);
    EXPECT_TRUE(s[4]["camera"].is_array());
}

}  // namespace
