#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "common/game_fixture.hpp"
#include "game/crowd/pile_movement.hpp"
#include "game/crowd/reform_unit_position.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Rhythm {
    float countdown = 0.5f;
    float stepDuration = 0.25f;
    float autoFight = 1;  // the crowds start 3 apart
    float gameOver = 0.5f;
};

// The fixture's game with the enemy crowd stepping 0.25 toward the player's per step. The
// rhythm is set on the movement itself: the cases at the edges lie past what a scene accepts.
class SteppingGame {
public:
    explicit SteppingGame(Rhythm r = {}) : game(Unstarted()) {
        auto& m = *game.EnemyPile().GetComponent<game::PileMovement>();
        m._countdownTimer = r.countdown;
        m._stepDuration = r.stepDuration;
        m._stepDistance = 0.25f;
        m._minDistanceToAutoFight = r.autoFight;
        m._minDistanceToGameOver = r.gameOver;
        movement = m;
        game.scene.Start();
        game.Manager().OnGameOver.Add([this] { ++gameOvers; });
    }

    // Steps the enemy units root has taken (and finished gliding).
    float Steps() const { return game.EnemyPile().UnitsRoot()->LocalPosition().z / 0.25f; }
    // Runs whole frames until `seconds` of game time have passed since the start.
    void RunTo(float seconds) { ASSERT_TRUE(game.StepTo(seconds, 36000, kFrame)); }

    test::GameScene game;
    engine::Ref<game::PileMovement> movement;
    int gameOvers = 0;

private:
    static test::GameOptions Unstarted() {
        test::GameOptions o;
        o.start = false;
        return o;
    }
};

TEST(PileMovement, StepsEveryCountdownButNeverFasterThanAGlide) {
    struct Case {
        float countdown;
        float stepDuration;
        float period;
    };
    const Case kCases[] = {{0.5f, 0.25f, 0.5f}, {0.25f, 0.5f, 0.5f}, {1, 1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.countdown);
        SteppingGame s({c.countdown, c.stepDuration});
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const float done = static_cast<float>(k - 1);  // glides begun before beat k
            s.RunTo(static_cast<float>(k) * c.period - 2 * kFrame);
            EXPECT_LE(s.Steps(), done);
            EXPECT_GT(s.Steps(), done - 0.1f);  // a glide as long as the period nearly ended
            s.RunTo(static_cast<float>(k) * c.period + kFrame);
            EXPECT_GT(s.Steps(), done);  // beat k began its glide
            EXPECT_LT(s.Steps(), done + 0.3f);
        }
    }
}

TEST(PileMovement, HoldsItsGroundDuringAFightAndResumesOnTheNextBeat) {
    SteppingGame s;  // a step every 0.5 s
    for (int frame = 0; s.game.scene.GetTime().Now() < 1.2; ++frame) {
        ASSERT_LT(frame, 600) << "game time stands still";
        s.game.Manager().StartFight();
        s.game.Step(1, kFrame);
    }
    // The fight flag falls at 1.7: the beats at 0.5, 1.0 and 1.5 move nothing, 2.0 does.
    s.RunTo(2.0f - 2 * kFrame);
    EXPECT_EQ(s.Steps(), 0);
    s.RunTo(2.0f + 0.25f + 2 * kFrame);
    EXPECT_FLOAT_EQ(s.Steps(), 1);
}

TEST(PileMovement, ANewPackStartsAgainFromTheOriginWithAFreshTimer) {
    SteppingGame s;
    s.RunTo(0.6f);  // mid-glide of the first step
    ASSERT_GT(s.Steps(), 0);
    s.game.EnemyPile().ResetStartPosition();
    EXPECT_EQ(s.Steps(), 0);
    s.RunTo(0.6f + 0.5f - 2 * kFrame);
    EXPECT_EQ(s.Steps(), 0);
    s.RunTo(0.6f + 0.5f + 0.25f + 2 * kFrame);
    EXPECT_FLOAT_EQ(s.Steps(), 1);
}

TEST(PileMovement, AWonGameStopsTheRhythmAfterOneLastBeat) {
    SteppingGame s;
    s.RunTo(0.25f);
    s.game.Manager().GameWin();
    s.RunTo(0.5f + 0.25f + 2 * kFrame);
    EXPECT_FLOAT_EQ(s.Steps(), 1);  // the waiting beat still stepped
    EXPECT_FALSE(s.movement->IsStepping());
    s.RunTo(2);
    EXPECT_FLOAT_EQ(s.Steps(), 1);
}

TEST(PileMovement, DistanceThresholdsAreStrict) {
    // The first step measures from where the earlier steps left off: the crowds are 3 apart.
    struct Case {
        const char* name;
        float autoFight;
        float gameOver;
        bool fights;
        bool lost;
    };
    const Case kCases[] = {
        {"at both thresholds", 3, 3, false, false},
        {"just inside the fight distance", 3.001f, 1, true, false},
        {"just inside the losing distance", 3.001f, 3.001f, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SteppingGame s({0.5f, 0.25f, c.autoFight, c.gameOver});
        s.RunTo(0.5f + kFrame);
        EXPECT_EQ(s.gameOvers, c.lost ? 1 : 0);
        if (!c.lost) {
            EXPECT_EQ(s.game.Manager().PlayerUnits().size(), c.fights ? 1u : 0u);
        }
    }
}

// A retry starts from one warrior: the pack that just won waits until the crowd is full or
// sent, where a next level's pack comes at once.
TEST(PileMovement, ARetriedPackWaitsForAFullCrowdOrASend) {
    enum class Then { Fill, Send, NextLevel };
    const struct {
        const char* name;
        Then then;
    } kCases[] = {
        {"crowd filled", Then::Fill}, {"crowd sent", Then::Send}, {"next level", Then::NextLevel}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SteppingGame s;  // a step every 0.5 s
        game::GameManager& gm = s.game.Manager();
        gm.GameOver();
        if (c.then == Then::NextLevel) {
            gm.NextLevel();
        } else {
            gm.ResetGame();
        }
        const float from = static_cast<float>(s.game.scene.GetTime().Now());
        s.RunTo(from + 2);
        if (c.then == Then::NextLevel) {
            EXPECT_GT(s.Steps(), 2);
            continue;
        }
        EXPECT_EQ(s.Steps(), 0) << "the pack came on before the crowd was full";
        if (c.then == Then::Send) {
            gm.FightAction();  // the fight now holds the pack, as any fight does
            EXPECT_FALSE(gm.HoldsPack());
            continue;
        }
        s.game.FillPlayer(std::vector<int>(10, 0));  // the fixture's crowd holds 10
        s.RunTo(from + 2 + 0.5f + 0.25f + 2 * kFrame);
        EXPECT_GE(s.Steps(), 1);
    }
}

// The wait lasts the retried level: its next pack waits for the crowd too, the next level's
// first pack does not.
TEST(PileMovement, EveryPackOfARetriedLevelWaitsForTheCrowd) {
    SteppingGame s;
    game::GameManager& gm = s.game.Manager();
    gm.GameOver();
    gm.ResetGame();
    ASSERT_EQ(gm.CurrentPackIndex(), 0);
    gm.ClearEnemy();  // the pack is beaten
    s.game.Step();
    ASSERT_EQ(gm.CurrentPackIndex(), 1);
    EXPECT_TRUE(gm.HoldsPack());
    gm.NextLevel();
    EXPECT_FALSE(gm.HoldsPack());
}

TEST(ReformUnitPosition, ActiveObjectsBelowSettleOnTheSpiral) {
    test::GameScene game;
    engine::SceneObject& holder = game.scene.CreateObject("Holder");
    engine::SceneObject& a = game.scene.CreateObject("A", &holder);
    engine::SceneObject& b = game.scene.CreateObject("B", &holder);
    engine::SceneObject& c = game.scene.CreateObject("C", &b);  // depth first: A, B, C
    game.scene.CreateObject("Hidden", &holder).SetActive(false);
    auto& reform = holder.AddComponent<game::ReformUnitPosition>();
    reform._distanceBetweenUnits = 1;
    reform._unitsRadius = 0.5f;
    ASSERT_EQ(reform.Targets().size(), 3u);
    game.Step(60);
    const glm::vec3 expected[] = {
        {0, -0.55f, 0}, {0.8776f, -0.55f, 0.4794f}, {0.7641f, -0.55f, 1.19f}};
    engine::SceneObject* objects[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(objects[i]->GetTransform().LocalPosition(), expected[i]), 0,
                    1e-3f)
            << i;
}

}  // namespace
