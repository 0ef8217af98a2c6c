#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_file.hpp"
#include "common/run_script.hpp"
#include "common/temp_folder.hpp"

namespace {

// Waits, taps, presses every control the main screen shows and dumps along the way, so every
// part of the game that joins the frame loop is covered by the comparison.
constexpr const char* kScript =
    "dump\n"
    "wait 1.5\n"
    "tap-field\n"
    "tap-field\n"
    "wait 0.5\n"
    "dump\n"
    "press upgrade-max-warriors\n"
    "press upgrade-income\n"
    "press merge\n"
    "wait 1\n"
    "dump\n"
    "press fight\n"
    "wait 3\n"
    "dump\n"
    "frames 90\n"
    "dump\n"
    "wait 6\n"
    "dump\n";

test::SimRun Sim(std::vector<std::string> args) {
    args.insert(args.end(), {"--dt", "0.02", "--script", "-"});
    return test::Sim(std::move(args), kScript);
}

// The first pack draws six warriors from four tiers, so the seed shows in the crowd at once.
std::string MixedPackScene(const test::TempFolder& folder) {
    app::Json levels = app::LoadDefaultScene().document["GameManager"]["levels"];
    levels[0]["packs"][0] = app::Json::parse(R"({"units": [0, 1, 2, 3], "count": 6})");
    app::Json scene;
    scene["GameManager"]["levels"] = levels;
    return folder.Write("mixed_pack_scene.json", scene.dump(2));
}

// The snapshots without the seed, which differs by construction.
std::string WithoutSeed(const std::string& out) {
    std::istringstream lines(out);
    std::string line, all;
    while (std::getline(lines, line)) {
        app::Json s = app::Json::parse(line);
        s.erase("seed");
        all += s.dump() + '\n';
    }
    return all;
}

TEST(Determinism, SameSeedSameBytesEvenAfterOtherRunsInTheProcess) {
    const test::TempFolder folder;
    const std::string scene = MixedPackScene(folder);
    const test::SimRun first = Sim({"--seed", "11", "--scene", scene});
    ASSERT_EQ(first.status, 0) << "the script must run to its end to cover the game:\n"
                               << first.err;
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 6);
    // A run with another seed in between: nothing it leaves behind may change the next run.
    Sim({"--seed", "12", "--scene", scene});
    const test::SimRun again = Sim({"--seed", "11", "--scene", scene});
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);

    const test::SimRun plain = Sim({"--seed", "11"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(Sim({"--seed", "11"}).out, plain.out) << "the default scene";
}

TEST(Determinism, OtherSeedDrawsOtherEnemies) {
    const test::TempFolder folder;
    const std::string scene = MixedPackScene(folder);
    const test::SimRun a = Sim({"--seed", "11", "--scene", scene});
    const test::SimRun b = Sim({"--seed", "12", "--scene", scene});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string firstA = a.out.substr(0, a.out.find('\n'));
    const std::string firstB = b.out.substr(0, b.out.find('\n'));
    EXPECT_NE(app::Json::parse(firstA)["enemy_units"], app::Json::parse(firstB)["enemy_units"])
        << "the first pack is drawn at the start";
    EXPECT_NE(WithoutSeed(a.out), WithoutSeed(b.out));
}

}  // namespace
