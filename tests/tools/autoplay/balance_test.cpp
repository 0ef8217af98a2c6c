// The default scene's difficulty curve and economy, played by the bot's five profiles on three
// fixed seeds: a change of the scene's numbers that breaks them fails here. docs/balance.md
// states the targets; tools/autoplay/balance_table.py measures them over many seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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
// The cheaper next step costs at most about what two levels' kills pay at that stage.
constexpr double kStepInReach = 1.25;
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

// The median over the seeds of level n's game time (n from 0).
double MedianSeconds(const std::vector<app::AutoplayResult>& runs, int n) {
    std::vector<double> seconds;
    for (const app::AutoplayResult& run : runs)
        if (n < static_cast<int>(run.levels.size())) seconds.push_back(run.levels[n].gameSeconds);
    EXPECT_EQ(seconds.size(), runs.size()) << "level " << n + 1;
    if (seconds.empty()) return 0;
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2];
}

TEST(Balance, SkilledWinsEveryLevelWithUpgradesLeftToBuy) {
    const app::SceneData scene = DefaultScene();
    const app::GameManagerData& gm = scene.gameManager;
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Skilled)) {
        ASSERT_GE(run.levelsWon, kLevels) << "seed " << run.seed;
        const std::vector<app::LevelRecord> first(run.levels.begin(), run.levels.begin() + kLevels);
        for (const app::LevelRecord& level : first) {
            EXPECT_LE(level.attempts, 2) << "seed " << run.seed << " level " << level.levelNumber;
            // A level of a minute or so, a lost attempt included; never a grind.
            EXPECT_LE(level.gameSeconds, 200)
                << "seed " << run.seed << " level " << level.levelNumber;
        }
        // A first-time player who taps and buys wins the first level straight away.
        EXPECT_EQ(first.front().attempts, 1) << "seed " << run.seed;
        EXPECT_GT(first.back().gameSeconds, first.front().gameSeconds)
            << "seed " << run.seed << ": level 10 is no longer than level 1";
        const app::LevelRecord& last = first.back();
        const float left = CostLeft(gm.maxWarriors, last.crowdLevel) +
                           CostLeft(gm.incomeMult, last.incomeLevel) + 10 * gm.mergeCost;
        EXPECT_LT(last.cash, left) << "seed " << run.seed << ": cash only piles up";
    }
}

// Past the tenth level the table wraps: still winnable.
TEST(Balance, SkilledWinsTheWrappedLevels) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Skilled)) {
        ASSERT_EQ(run.levelsWon, kWrapLevels) << "seed " << run.seed;
        for (auto level = run.levels.begin() + kLevels; level != run.levels.end(); ++level)
            EXPECT_LE(level->attempts, 3) << "seed " << run.seed << " level " << level->levelNumber;
    }
}

// Cash always has a use: at the end of every level the cheaper next step costs at most about
// what the kills of that level and the one before paid, and neither track is bought to its end
// before level 20.
TEST(Balance, TheCheaperNextStepStaysInReachAndTheTracksLast) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Skilled)) {
        ASSERT_EQ(run.levelsWon, kWrapLevels) << "seed " << run.seed;
        for (size_t n = 0; n < run.levels.size(); ++n) {
            const app::LevelRecord& level = run.levels[n];
            const double paid = level.earnings + run.levels[n > 0 ? n - 1 : 0].earnings;
            std::vector<float> prices;
            for (float cost : {level.crowdCost, level.incomeCost})
                if (cost >= 0) prices.push_back(cost);
            if (prices.empty()) continue;  // both bought to the end: checked below
            EXPECT_LE(*std::min_element(prices.begin(), prices.end()), kStepInReach * paid)
                << "seed " << run.seed << " level " << level.levelNumber
                << ": cash saved up with nothing in reach";
        }
        const app::LevelRecord& nineteenth = run.levels[18];
        EXPECT_GE(nineteenth.crowdCost, 0) << "seed " << run.seed << ": crowd track ended";
        EXPECT_GE(nineteenth.incomeCost, 0) << "seed " << run.seed << ": income track ended";
    }
}

// Levels take a minute or so each, and get longer without a jump from one to the next. In the
// wrap a level's time splits between seeds (about 27 s or 38 s for the short ones), which three
// seeds cannot settle: there the table's 24 seeds hold the rule.
TEST(Balance, SkilledMediansWithinTwentyToNinetySecondsAndRiseSmoothly) {
    const std::vector<app::AutoplayResult>& runs = Runs(app::PlayerProfile::Skilled);
    double before = 0;
    for (int n = 0; n < kLevels; ++n) {
        const double median = MedianSeconds(runs, n);
        EXPECT_GE(median, 20) << "level " << n + 1;
        EXPECT_LE(median, 90) << "level " << n + 1;
        if (n > 0) {
            EXPECT_LE(median, 1.5 * before) << "level " << n + 1 << " spikes";
        }
        before = median;
    }
}

// A trickle of single warriors holds the pack still and grinds it down: it wins, slowly.
TEST(Balance, ImpatientWinsEveryLevelInMoreTimeThanTheSkilledPlayer) {
    const std::vector<app::AutoplayResult>& impatient = Runs(app::PlayerProfile::Impatient);
    const std::vector<app::AutoplayResult>& skilled = Runs(app::PlayerProfile::Skilled);
    auto firstTen = [](const app::AutoplayResult& run) {
        double sum = 0;
        for (int n = 0; n < kLevels && n < static_cast<int>(run.levels.size()); ++n)
            sum += run.levels[static_cast<size_t>(n)].gameSeconds;
        return sum;
    };
    for (size_t i = 0; i < impatient.size(); ++i) {
        EXPECT_EQ(impatient[i].levelsWon, kLevels) << "seed " << impatient[i].seed;
        EXPECT_GT(firstTen(impatient[i]), firstTen(skilled[i])) << "seed " << impatient[i].seed;
    }
}

// A player who never touches the screen loses the very first level.
TEST(Balance, IdleLosesLevelOne) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Idle)) {
        ASSERT_FALSE(run.levels.empty()) << "seed " << run.seed;
        const app::LevelRecord& first = run.levels.front();
        EXPECT_TRUE(first.attempts > 1 || !first.won)
            << "seed " << run.seed << ": a player who never plays wins the start";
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

// A careful player who loses a pack wins it on a retry: the retried level waits for its crowd.
TEST(Balance, CautiousWinsEveryLevelWithinThreeAttempts) {
    for (const app::AutoplayResult& run : Runs(app::PlayerProfile::Cautious)) {
        EXPECT_EQ(run.levelsWon, kLevels) << "seed " << run.seed;
        for (const app::LevelRecord& level : run.levels)
            EXPECT_LE(level.attempts, 3) << "seed " << run.seed << " level " << level.levelNumber;
    }
}

// Levels differ in make-up, not only in size, and more than one kind of boss comes.
TEST(Balance, LevelsDifferAndBringTwoKindsOfBoss) {
    const app::SceneData scene = DefaultScene();
    const std::vector<app::LevelData>& levels = scene.gameManager.levels;
    std::set<int> bosses;
    for (size_t n = 0; n < levels.size(); ++n) {
        for (const app::PackData& pack : levels[n].packs)
            for (int tier : pack.units)
                if (scene.unitCollection.units.at(static_cast<size_t>(tier)).unitTemplate.isBoss)
                    bosses.insert(tier);
        if (n == 0) continue;
        auto pools = [](const app::LevelData& level) {
            std::vector<std::vector<int>> p;
            for (const app::PackData& pack : level.packs) p.push_back(pack.units);
            return p;
        };
        EXPECT_NE(pools(levels[n]), pools(levels[n - 1])) << "level " << n + 1 << " repeats";
    }
    EXPECT_GE(bosses.size(), 2u);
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
