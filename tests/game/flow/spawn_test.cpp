#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/game_fixture.hpp"
#include "utils/camera_shake.hpp"

namespace {

using ui::CounterType;

constexpr float kDt = 1.0f / 60.0f;

// What the crowd and the spawn-rate counter show at a moment of play.
struct Sample {
    double time;  // seconds since start
    int count;
    const char* rate;
};

struct Timeline {
    const char* what;
    double tapsUntil;  // taps on the field every 0.2 s from the first frame on, up to this time
    std::vector<Sample> samples;
};

// Runs frames of kDt, tapping as the timeline says, and checks each sample as its time passes.
// Taps land on the field unless `tapAt` says where.
void Play(test::GameScene& game, const Timeline& line, std::optional<glm::vec2> tapAt = {}) {
    const engine::Time& time = game.scene.GetTime();
    const glm::vec2 at = tapAt.value_or(game.FieldPoint());
    long long frame = 0;
    for (const Sample& sample : line.samples) {
        const long long bound = frame + static_cast<long long>(sample.time / kDt) + 2;
        while (time.Now() < sample.time) {
            ASSERT_LT(frame, bound) << line.what << ": game time stands still";
            ++frame;
            // A tap every 12 frames: down in one frame, up in the next.
            const bool tapping = frame * static_cast<double>(kDt) <= line.tapsUntil;
            game.SetPointer(tapping && frame % 12 == 1, at);
            game.Step(1, kDt);
        }
        EXPECT_EQ(game.PlayerPile().Count(), sample.count) << line.what << " at " << sample.time;
        EXPECT_EQ(game.Counter(CounterType::SpawnCount), sample.rate)
            << line.what << " at " << sample.time;
    }
}

// The counter shows 0.5 and 1.5 warriors a second with two decimals.
TEST(Spawning, OneWarriorPerCooldownFasterUnderTaps) {
    const Timeline kLines[] = {
        {"no taps: one every 2 s",
         -1,
         {{0.1, 1, "0.50/sec"},
          {1.9, 1, "0.50/sec"},
          {2.1, 2, "0.50/sec"},
          {3.9, 2, "0.50/sec"},
          {4.1, 3, "0.50/sec"},
          {6.1, 4, "0.50/sec"}}},
        {"taps every 0.2 s: one every 2/3 s",
         4.0,
         {{0.1, 1, "1.50/sec"},
          {0.6, 1, "1.50/sec"},
          {0.75, 2, "1.50/sec"},
          {1.3, 2, "1.50/sec"},
          {1.4, 3, "1.50/sec"},
          {2.1, 4, "1.50/sec"},
          {3.3, 5, "1.50/sec"},
          {3.4, 6, "1.50/sec"}}},
        // The last tap lands at 0.82 s; the window closes 0.3 s later, before the second
        // shortened cooldown is over, so that one runs its full 2 s from the first spawn.
        {"taps stop: back to 2 s",
         0.9,
         {{0.75, 2, "1.50/sec"},
          {1.07, 2, "1.50/sec"},
          {1.17, 2, "0.50/sec"},
          {2.6, 2, "0.50/sec"},
          {2.8, 3, "0.50/sec"}}},
    };
    for (const Timeline& line : kLines) {
        test::GameScene game;
        Play(game, line);
    }
}

TEST(Spawning, TapWindowRunsOnRealTimeAndTheCooldownOnGameTime) {
    test::GameScene game;
    game.scene.GetTime().SetTimeScale(0.5f);
    game.Tap();
    // 0.3 s of real time is 0.15 s of game time: the window closes after 18 frames whatever the
    // scale.
    game.Step(14);
    EXPECT_FLOAT_EQ(game.Manager().CurrentSpawnCooldown(), 2.0f / 3.0f);
    game.Step(4);
    EXPECT_FLOAT_EQ(game.Manager().CurrentSpawnCooldown(), 2);
    // The cooldown is 2 s of game time: 240 frames at half speed.
    game.Step(200);
    EXPECT_EQ(game.PlayerPile().Count(), 1);
    game.Step(30);
    EXPECT_EQ(game.PlayerPile().Count(), 2);
}

TEST(Spawning, TapOnAControlNeitherSpeedsUpNorReactsToAFullCrowd) {
    const app::ControlId kControls[] = {app::ControlId::Merge, app::ControlId::UpgradeMaxWarriors,
                                        app::ControlId::UpgradeIncome};
    for (app::ControlId control : kControls) {
        SCOPED_TRACE(testing::Message() << "control " << static_cast<int>(control));
        test::GameScene game;
        Play(game, {"taps on a control", 3, {{1.9, 1, "0.50/sec"}, {2.1, 2, "0.50/sec"}}},
             game.ControlPoint(control));

        test::GameOptions full;
        full.maxWarriors = {{1, 50}, {2, 0}};
        test::GameScene fullGame(full);
        int marks = 0;
        fullGame.hub->OnMaxUnitCount.Add([&] { ++marks; });
        fullGame.Tap(fullGame.ControlPoint(control));
        EXPECT_EQ(marks, 0);
        EXPECT_FALSE(utils::CameraShake::Instance().IsShaking());
        EXPECT_FLOAT_EQ(fullGame.Manager().CurrentSpawnCooldown(), 2);
    }
}

TEST(Spawning, TapOnAFullCrowdShakesMarksAndStillShortensTheCooldown) {
    test::GameOptions options;
    options.maxWarriors = {{1, 50}, {2, 0}};
    test::GameScene game(options);
    int marks = 0;
    game.hub->OnMaxUnitCount.Add([&] { ++marks; });

    game.Step(150);
    EXPECT_EQ(game.PlayerPile().Count(), 1) << "a full crowd does not grow";
    game.Tap();
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(utils::CameraShake::Instance().IsShaking());
    EXPECT_FLOAT_EQ(game.Manager().CurrentSpawnCooldown(), 2.0f / 3.0f);
    EXPECT_EQ(game.Counter(CounterType::SpawnCount), "1.50/sec");

    // A held pointer is no new tap.
    game.SetPointer(true);
    game.Step(10);
    EXPECT_EQ(marks, 2);
    game.SetPointer(false);
    game.Step(10);
    EXPECT_EQ(marks, 2);
}

TEST(Spawning, FullCrowdMarkerStandsAtTheForemostWarrior) {
    test::GameOptions options;
    options.maxWarriors = {{3, 50}, {4, 0}};
    // The crowd turned as in the game, its back to the game's camera.
    options.scene = {{"PlayerPile", {{"yaw", 180}}}};
    test::GameScene game(options);
    game.Step(60 * 5);  // full, every glide over
    ASSERT_EQ(game.PlayerPile().Count(), 3);
    game.Tap();
    ASSERT_TRUE(game.maxMarker->Owner().IsActiveSelf());
    const float shown = game.maxMarker->AnchoredPosition().y;
    game.Step(80);  // the camera shake is over: the camera stands where it stood for the tap
    ASSERT_FALSE(utils::CameraShake::Instance().IsShaking());

    // Each warrior stands at its own height on screen; the marker took the foremost one's.
    game::Unit* top = game.PlayerPile().GetTopUnit();
    for (const auto& unit : game.PlayerPile()._units) {
        game.hub->ShowMax(unit->GetTransform());
        const float y = game.maxMarker->AnchoredPosition().y;
        if (unit.Get() == top) {
            EXPECT_FLOAT_EQ(y, shown);
        } else {
            EXPECT_LT(y, shown);
        }
    }
}

TEST(Spawning, RaisedMaximumBringsTheNextWarriorOneFullCooldownLater) {
    test::GameOptions options;
    options.maxWarriors = {{1, 50}, {2, 0}};
    test::GameScene game(options);
    game.Step(300);  // long full: no cooldown is counted meanwhile
    ASSERT_EQ(game.PlayerPile().Count(), 1);
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsLevel), "1 lvl");

    game.Ledger().ChangeCashValue(game.Manager(), 70);
    game.Tap(game.ControlPoint(app::ControlId::UpgradeMaxWarriors));
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsLevel), "2 lvl");
    EXPECT_EQ(game.Counter(CounterType::Money), "20");
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsCost), "MAX");
    const double bought = game.scene.GetTime().Now();

    ASSERT_TRUE(game.StepWhile([&] { return game.scene.GetTime().Now() < bought + 1.9; }));
    EXPECT_EQ(game.PlayerPile().Count(), 1);
    game.Step(12);
    EXPECT_EQ(game.PlayerPile().Count(), 2);
    game.Step(300);
    EXPECT_EQ(game.PlayerPile().Count(), 2) << "full again";
}

TEST(Spawning, CooldownEndingDuringAMarchSpawnsOnceTheMarchIsOver) {
    test::GameScene game;
    game.Step(60);
    game.Manager().ClearEnemy();  // the pack is gone: the world marches for 2 s from the next frame
    game.Step();
    ASSERT_TRUE(game.Manager().IsMoving());
    game.Step(70);  // the cooldown ran out at 2 s, mid-march
    EXPECT_EQ(game.PlayerPile().Count(), 1);
    ASSERT_TRUE(game.StepWhile([&] { return game.Manager().IsMoving(); }))
        << "the march never ends";
    EXPECT_GT(game.scene.GetTime().Now(), 2.9);
    // The march ends in the tweens' update, after the routines have run that frame.
    EXPECT_EQ(game.PlayerPile().Count(), 1);
    game.Step();
    EXPECT_EQ(game.PlayerPile().Count(), 2);
    // The next cooldown counts from then.
    game.Step(115);
    EXPECT_EQ(game.PlayerPile().Count(), 2);
    game.Step(10);
    EXPECT_EQ(game.PlayerPile().Count(), 3);
}

TEST(Spawning, StartPaintsLevelsCashAndMergeCost) {
    test::GameScene game;
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsLevel), "1 lvl");
    EXPECT_EQ(game.Counter(CounterType::IncomeMultLevel), "1 lvl");
    EXPECT_EQ(game.Counter(CounterType::Money), "0");
    EXPECT_EQ(game.Counter(CounterType::MergeCost), "20$");
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsCost), "50$");
    EXPECT_EQ(game.Counter(CounterType::IncomeMultCost), "40$");
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsGain), "+10 warriors");
    EXPECT_EQ(game.Counter(CounterType::IncomeMultGain), "x1 \u2192 x2");
    EXPECT_EQ(game.Counter(CounterType::PackProgress), "packs 0/2");
    // The growth rate and the crowd show before the first frame as after it.
    EXPECT_EQ(game.Counter(CounterType::SpawnCount), "0.50/sec");
    EXPECT_EQ(game.Counter(CounterType::CrowdCount), "1/10");
    game.Step();
    EXPECT_EQ(game.Counter(CounterType::SpawnCount), "0.50/sec");
    EXPECT_EQ(game.Counter(CounterType::CrowdCount), "1/10");
    game.Manager().ClearEnemy();
    game.Step();
    EXPECT_EQ(game.Counter(CounterType::PackProgress), "packs 1/2");
}

TEST(Upgrades, PurchasePaintsTheTracksLevelPriceAndTheBalance) {
    struct Case {
        const char* name;
        app::ControlId button;
        CounterType level, price, gain;
        const char* priceText;
        const char* gainText;
    };
    const Case kCases[] = {
        {"max warriors", app::ControlId::UpgradeMaxWarriors, CounterType::MaxWarriorsLevel,
         CounterType::MaxWarriorsCost, CounterType::MaxWarriorsGain, "100$", "+10 warriors"},
        {"income", app::ControlId::UpgradeIncome, CounterType::IncomeMultLevel,
         CounterType::IncomeMultCost, CounterType::IncomeMultGain, "80$", "x2 \u2192 x3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameScene game;
        game.Ledger().ChangeCashValue(game.Manager(), 150);
        game.Tap(game.ControlPoint(c.button));
        EXPECT_EQ(game.Counter(c.level), "2 lvl");
        EXPECT_EQ(game.Counter(c.price), c.priceText);
        EXPECT_EQ(game.Counter(c.gain), c.gainText);
        EXPECT_EQ(game.Counter(CounterType::Money), c.name[0] == 'm' ? "100" : "110");
    }
}

// At the last step the price reads "MAX" and there is nothing more to give.
TEST(Upgrades, LastStepLeavesTheGainBlank) {
    test::GameScene game;
    game.Ledger().ChangeCashValue(game.Manager(), 150);
    game.Tap(game.ControlPoint(app::ControlId::UpgradeMaxWarriors));
    game.Tap(game.ControlPoint(app::ControlId::UpgradeMaxWarriors));
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsCost), "MAX");
    EXPECT_EQ(game.Counter(CounterType::MaxWarriorsGain), "");
}

}  // namespace

// Survivors sent up the track still count: the counter never reads empty while they fight on.
TEST(Spawning, CrowdCounterCountsTheWarriorsSentForwardToo) {
    test::GameScene game;
    game.FillPlayer({0, 0, 0});
    game.Manager().FightAction();
    game.Step();
    EXPECT_EQ(game.Counter(CounterType::CrowdCount), "3 + 0/10");
    ASSERT_TRUE(game.StepWhile([&] { return game.PlayerPile().Count() == 0; }));
    game.Step();
    EXPECT_EQ(game.Counter(CounterType::CrowdCount), "3 + 1/10") << "one came home on the cooldown";
    game.Manager().ClearPlayer();
    game.Step();
    EXPECT_EQ(game.Counter(CounterType::CrowdCount), "0/10") << "nobody forward: no sum";
}
