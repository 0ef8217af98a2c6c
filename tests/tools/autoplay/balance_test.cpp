// The default scene's difficulty curve, played by the bot's four profiles on three fixed seeds:
// a change of the scene's numbers that breaks the curve fails here. docs/balance.md states the
// targets; tools/autoplay/balance_table.py measures them over many seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "tools/autoplay/autoplay_bot.hpp"
#include "tools/autoplay/autoplay_run.hpp"

namespace {

constexpr int kLevels = 10;
// The skilled player goes on into the level table's wrap.
constexpr int kWrapLevels = 30;
constexpr int kMaxAttempts = 5;
// The sanitizers make a frame many times dearer: there one seed stands for the three.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSeeds[] = {1};
#else
constexpr uint64_t kSeeds[] = {1, 2, 3};
#endif

app::SceneData DefaultScene() {
    app::SceneLoad load = app::LoadDefaultScene();
    EXPECT_TRUE(load.Ok());
    return std::move(*load.data);
}

app::AutoplayResult Play(app::PlayerProfile profile, uint64_t seed) {
    app::GameSession session(DefaultScene(), seed, 1.0f / 60);
    session.Start();
    app::AutoplayPolicy policy;
    policy.profile = profile;
    const int levels = profile == app::PlayerProfile::Skilled ? kWrapLevels : kLevels;
    return app::RunAutoplay(session, {levels, 120, 60, kMaxAttempts}, policy);
}

// The runs are shared by the cases below: each profile plays each seed once.
const std::vector<app::AutoplayResult>& Runs(app::PlayerProfile profile) {
    static std::map<app::PlayerProfile, std::vector<app::AutoplayResult>> runs;
    auto [at, fresh] = runs.try_emplace(profile);
    if (fresh) {
        for (uint64_t seed : kSeeds) at->second.push_back(Play(profile, seed));
    }
    return at->second;
}

// Steps bought from `level` (counted from 1) up to the last, which has no price.
float CostLeft(const app::UpgradeTrackData& track, int level) {
    float sum = 0;
    for (size_t i = static_cast<size_t>(std::max(level, 1)) - 1; i + 1 < track.upgrades.size(); ++i)
        sum += track.upgrades[i].cost;
    return sum;
}

TEST(Balance, SkilledWinsEveryLevelWithUpgradesLeftToBuy) {
    const app::SceneData scene = DefaultScene();
    const app::GameManagerData& gm = scene.gameManager;
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Skilled)) {
        ASSERT_GE(run.levelsWon, kLevels) << "seed " << run.seed;
        const std::vector<app::LevelRecord> first(run.levels.begin(), run.levels.begin() + kLevels);
        for (const app::LevelRecord& level : first) {
            EXPECT_LE(level.attempts, 2) << "seed " << run.seed << " level " << level.levelNumber;
            // A level of a minute or so, never a grind against a pack that will not die.
            EXPECT_LE(level.gameSeconds, 150)
                << "seed " << run.seed << " level " << level.levelNumber;
        }
        EXPECT_GT(first.back().gameSeconds, first.front().gameSeconds)
            << "seed " << run.seed << ": level 10 is no longer than level 1";
        // At the start of level 9, that is the end of level 8, both tracks have a step left.
        const app::LevelRecord& eighth = run.levels[7];
        EXPECT_LT(eighth.crowdLevel, static_cast<int>(gm.maxWarriors.upgrades.size())) << run.seed;
        EXPECT_LT(eighth.incomeLevel, static_cast<int>(gm.incomeMult.upgrades.size())) << run.seed;
        const app::LevelRecord& last = first.back();
        const float left = CostLeft(gm.maxWarriors, last.crowdLevel) +
                           CostLeft(gm.incomeMult, last.incomeLevel) + 10 * gm.mergeCost;
        EXPECT_LT(last.cash, left) << "seed " << run.seed << ": cash only piles up";
    }
}

// Past the tenth level the table wraps: still winnable, and still something to save for.
TEST(Balance, SkilledWinsTheWrappedLevelsAndCashKeepsAUse) {
    const app::SceneData scene = DefaultScene();
    const app::GameManagerData& gm = scene.gameManager;
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Skilled)) {
        ASSERT_EQ(run.levelsWon, kWrapLevels) << "seed " << run.seed;
        for (auto level = run.levels.begin() + kLevels; level != run.levels.end(); ++level)
            EXPECT_LE(level->attempts, 3) << "seed " << run.seed << " level " << level->levelNumber;
        const app::LevelRecord& last = run.levels.back();
        const float left =
            CostLeft(gm.maxWarriors, last.crowdLevel) + CostLeft(gm.incomeMult, last.incomeLevel);
        EXPECT_LT(last.cash, left) << "seed " << run.seed << ": nothing left to buy at level 30";
    }
}

TEST(Balance, ImpatientWinsAllTenWithinFiveAttempts) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Impatient))
        EXPECT_EQ(run.levelsWon, kLevels) << "seed " << run.seed;
}

// Lost once in the first two levels: a retry there, or one of them given up.
TEST(Balance, IdleLosesLevelOneOrTwo) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Idle)) {
        const auto firstTwo = run.levels.begin() + std::min<size_t>(2, run.levels.size());
        const bool lost = run.levelsWon < 2 ||
                          std::any_of(run.levels.begin(), firstTwo,
                                      [](const app::LevelRecord& l) { return l.attempts > 1; });
        EXPECT_TRUE(lost) << "seed " << run.seed << ": a player who never plays wins the start";
    }
}

// The median over the seeds of each level's time stays within a minute and a half.
TEST(Balance, SkilledMedianLevelWithinTwentyToNinetySeconds) {
    const std::vector<app::AutoplayResult>& runs = Runs(app::PlayerProfile::Skilled);
    for (int n = 0; n < kLevels; ++n) {
        std::vector<double> seconds;
        for (const app::AutoplayResult& run : runs) {
            if (n < static_cast<int>(run.levels.size()))
                seconds.push_back(run.levels[n].gameSeconds);
        }
        ASSERT_EQ(seconds.size(), runs.size()) << "level " << n + 1;
        std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
        const double median = seconds[seconds.size() / 2];
        EXPECT_GE(median, 20) << "level " << n + 1;
        EXPECT_LE(median, 90) << "level " << n + 1;
    }
}

// A crowd of the first few warriors, never merged nor grown, wins the start and then loses.
TEST(Balance, ThriftyWinsTheFirstThreeLevelsAndLosesLater) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Thrifty)) {
        EXPECT_GE(run.levelsWon, 3) << "seed " << run.seed;
        const bool lostLater =
            run.levelsWon < kLevels ||
            std::any_of(run.levels.begin() + std::min<size_t>(3, run.levels.size()),
                        run.levels.end(), [](const app::LevelRecord& l) { return l.attempts > 1; });
        EXPECT_TRUE(lostLater) << "seed " << run.seed << ": spending nothing wins every level";
    }
}

// The first fight comes soon, and the starting crowd limit lets tapping grow the crowd for a few
// seconds before it is full.
TEST(Balance, FirstFightSoonAndTappingPaysOffBeforeTheCrowdIsFull) {
    app::GameSession session(DefaultScene(), 1, 1.0f / 60);
    session.Start();
    app::AutoplayBot bot(session);
    const engine::Time& time = session.GetScene().GetTime();
    double full = -1;
    double fight = -1;
    for (int step = 0; step < 60 * 20 && fight < 0; ++step) {
        bot.Step();
        const app::GameView view = app::ReadGameView(session);
        if (full < 0 && view.maxWarriors > 0 && view.PileFull()) full = time.Now();
        if (view.fight) fight = time.Now();
    }
    ASSERT_GE(fight, 0) << "no fight in 20 s";
    EXPECT_LT(fight, 10);
    EXPECT_GE(full, 2.5) << "the crowd is full almost at once";
}

}  // namespace
