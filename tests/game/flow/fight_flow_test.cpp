/*
 * Plays fights to their end on the fixture's game and checks what follows: pack ends, marches,
 * retries, kill rewards, the fight flag, regrouping and the win window. A test changes the game
 * through the manager or by damaging units, then steps frames and reads the result. Deaths leave
 * the unit lists and pay cash at once, but the end of a pack is noticed only in the next frame
 * step, so a step has to follow the last kill. Timed checks step slightly past or short of the
 * moment they are about, so that frame rounding cannot decide them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "common/game_fixture.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/abstract_animation_gui.hpp"
#include "ui/number_format.hpp"
#include "ui/profit_text.hpp"
#include "ui/win_screen.hpp"
#include "utils/spiral_slot.hpp"

namespace {

using game::TeamId;
using game::Unit;

// The argument is usually the manager's own live list, which shrinks with each death, so looping
// over it directly would invalidate the iteration. One blow of 1e6 is meant to exceed any health
// in these tests, and references to units already destroyed are skipped.
void KillAll(const std::vector<engine::Ref<Unit>>& units) {
    const auto copy = units;  // deaths leave the list
    for (const auto& ref : copy)
        if (Unit* unit = ref.Get()) unit->GetDamageFromWeapon(1e6f);
}

// Rounds to the nearest whole frame at 60 a second: 0.45 s becomes 27 frames. Without the added
// half, a product landing just under a whole number would lose a frame. This relies on the
// fixture's default frame being a sixtieth of a second.
void StepSeconds(test::GameScene& game, float seconds) {
    game.Step(static_cast<int>(seconds * 60.0f + 0.5f));
}

// Counts direct children of the world root only. Destruction is deferred, so a piece already given
// up may still hang there and must not be counted.
int TrackPieces(test::GameScene& game) {
    int n = 0;
    for (engine::Transform* child : game.root->GetTransform().Children())
        if (child->Owner().Name() == app::kTrackPieceName && !child->Owner().IsDestroyPending())
            ++n;
    return n;
}

// Warriors of these tiers put into the player's crowd (the crowd's own first warrior stays).
std::vector<engine::Ref<Unit>> AddToCrowd(test::GameScene& game, std::vector<int> tiers) {
    std::vector<engine::Ref<Unit>> made;
    for (int tier : tiers) {
        // The unit is created under the pile's root first and then registered with the pile. The
        // check is an EXPECT because gtest's ASSERT macros need a function returning void.
        // References come back in the order of the tiers, which callers index by.
        Unit* unit = game.Manager()._unitCollection.CreateUnit(
            tier, *game.PlayerPile().UnitsRoot(), std::nullopt, std::nullopt, game.Manager());
        EXPECT_TRUE(game.PlayerPile().AddToPile(*unit));
        made.emplace_back(unit);
    }
    return made;
}

// With a single pack in the level, clearing it leaves nothing to march to, so position and track
// must stay as they were at the start.
TEST(PackEnd, LastPackRaisesEndPackThenTheWinInOneFrameWithoutAMarch) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 1, {0}, 2);
    test::GameScene game(options);
    std::vector<std::string> log;
    game.Manager().OnEndPack.Add([&] { log.push_back("end pack"); });
    game.Manager().OnGameWin.Add([&] { log.push_back("win"); });

    KillAll(game.Manager().EnemyUnits());
    EXPECT_TRUE(game.Manager().EnemyUnits().empty());
    EXPECT_TRUE(log.empty());  // the check runs in the frame step
    game.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"end pack", "win"}));
    EXPECT_TRUE(game.Manager().IsGameStopped());
    EXPECT_FALSE(game.Manager().IsMoving());
    EXPECT_EQ(game.Manager().CurrentPosition(), 0.0f);
    EXPECT_EQ(TrackPieces(game), 1);
    // Ten more frames show that the empty enemy list does not raise either event again.
    game.Step(10);
    EXPECT_EQ(log.size(), 2u);
}

TEST(PackEnd, OtherPackMarchesAndTheNextPackStandsInTheSameFrame) {
    test::GameScene game;  // two packs of three a level
    game::GameManager& gm = game.Manager();
    int endPacks = 0;
    gm.OnEndPack.Add([&] { ++endPacks; });
    const float enemyZ = game.EnemyPile().GetTransform().Position().z;
    gm.FightAction();  // the first warrior fights; another waits in the crowd
    const engine::Ref<Unit> fighter = gm.PlayerUnits().at(0);
    const engine::Ref<Unit> waiting = AddToCrowd(game, {0}).at(0);

    KillAll(gm.EnemyUnits());
    // This one step notices the empty pack, raises the event, advances the index, fills the next
    // pack and starts the march.
    game.Step();
    EXPECT_EQ(endPacks, 1);
    EXPECT_EQ(gm.CurrentPackIndex(), 1);
    EXPECT_EQ(gm.EnemyUnits().size(), 3u);
    EXPECT_TRUE(gm.IsMoving());
    EXPECT_FALSE(gm.IsGameStopped());
    EXPECT_TRUE(waiting->IsForcedRun());  // the crowd runs in place
    ASSERT_TRUE(fighter);
    EXPECT_TRUE(fighter->IsForcedRun());  // and so do the warriors sent to fight
    // The new pack starts a march behind and slides in with the world.
    EXPECT_NEAR(game.EnemyPile().GetTransform().Position().z, enemyZ - gm._moveOffset, 0.1f);

    // The extra 0.05 s is three frames of margin past the end of the march. The positions are then
    // compared exactly, so the slide has to land on its target and not merely close to it.
    StepSeconds(game, gm._moveDuration + 0.05f);
    EXPECT_FALSE(gm.IsMoving());
    EXPECT_FALSE(waiting->IsForcedRun());
    EXPECT_EQ(game.root->GetTransform().Position().z, gm._moveOffset);
    EXPECT_EQ(game.EnemyPile().GetTransform().Position().z, enemyZ);
    EXPECT_EQ(endPacks, 1);
}

TEST(March, EachMarchAddsTheOffsetAndLeavesTwoTrackPieces) {
    test::GameOptions options;
    // Four packs of one enemy allow exactly three marches, since clearing the last pack wins the
    // game instead.
    options.levels = test::MakeLevels(5, 4, {0}, 1);
    test::GameScene game(options);
    game::GameManager& gm = game.Manager();
    for (int march = 1; march <= 3; ++march) {
        SCOPED_TRACE(march);
        KillAll(gm.EnemyUnits());
        game.Step();
        StepSeconds(game, gm._moveDuration + 0.05f);
        const float position = static_cast<float>(march) * gm._moveOffset;
        EXPECT_EQ(gm.CurrentPosition(), position);
        EXPECT_EQ(TrackPieces(game), 2);
        // The root carries the whole world forward and keeps the sum: after the third march it
        // stands at three offsets. A new track piece must therefore be placed that far back under
        // the root to appear at world zero.
        EXPECT_EQ(game.root->GetTransform().Position().z, position);
        // The newest piece stands where the first one stood; the one before it lies ahead.
        EXPECT_EQ(gm.CurrentTrackObject()->GetTransform().Position().z, 0.0f);
        EXPECT_EQ(gm.PrevTrackObject()->GetTransform().Position().z, gm._moveOffset);
    }
    EXPECT_FALSE(game.Built().firstTrackPiece);  // the scene's first piece went at the second march
}

TEST(March, LossMidMarchCompletesItAndClearsTheFlag) {
    test::GameScene game;
    game::GameManager& gm = game.Manager();
    KillAll(gm.EnemyUnits());
    game.Step();
    ASSERT_TRUE(gm.IsMoving());
    game.Step(10);
    // No frame is stepped after this call, so the loss itself must finish the slide and drop the
    // flag.
    gm.GameOver();
    EXPECT_FALSE(gm.IsMoving());
    EXPECT_EQ(game.root->GetTransform().Position().z, gm._moveOffset);
}

TEST(LevelClear, RetryRestartsThePackThatWasLost) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 3, {0}, 3);
    // Two enemies here against three in the other packs, so the count after the retry tells which
    // pack was put back.
    options.levels[0]._packs[1]._count = 2;
    test::GameScene game(options);
    game::GameManager& gm = game.Manager();
    KillAll(gm.EnemyUnits());
    game.Step();
    // Waits out the march so that the loss falls on a standing pack, unlike the mid-march case
    // above.
    ASSERT_TRUE(game.StepWhile([&] { return gm.IsMoving(); }));
    ASSERT_EQ(gm.CurrentPackIndex(), 1);
    gm.GameOver();
    gm.ResetGame();
    game.Step();
    EXPECT_EQ(gm.LevelIndex(), 0);
    EXPECT_EQ(gm.CurrentPackIndex(), 1);
    EXPECT_EQ(gm.EnemyUnits().size(), 2u);
}

// A level that ends stops its routines: the restarted level runs one spawn chain, not two.
TEST(LevelClear, RetryAndNextLevelLeaveOneSpawnChain) {
    struct Case {
        const char* name;
        void (*end)(game::GameManager&);
    };
    const Case kCases[] = {
        {"retry",
         [](game::GameManager& gm) {
             gm.GameOver();
             gm.ResetGame();
         }},
        {"next level",
         [](game::GameManager& gm) {
             gm.GameWin();
             gm.NextLevel();
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameScene game;
        game::GameManager& gm = game.Manager();
        StepSeconds(game, 1);  // the first chain half-way through its 2 s cooldown
        c.end(gm);
        ASSERT_EQ(game.PlayerPile().Count(), 1);
        // The new chain adds warriors 2, 4 and 6 s after the restart: 1 + 3 = 4. A surviving old
        // chain, already 1 s into its cooldown, would add three more at 1, 3 and 5 s and give 7.
        StepSeconds(game, 3 * 2 + 0.1f);
        EXPECT_EQ(game.PlayerPile().Count(), 4) << "one warrior a cooldown";
    }
}

TEST(KillReward, EnemyPaysTheMultipliedRewardOnceWhileTheCoinsShowTheBase) {
    struct Case {
        const char* name;
        TeamId team;
        int blows;  // in one frame
        float cash;
        int coins;
        std::vector<std::string> profitTexts;  // over the body: what was paid
    };
    // 30 a kill at a multiplier of 2; one coin stands for 10.
    const Case kCases[] = {
        {"enemy", TeamId::Enemy, 1, 60, 3, {"+$60"}},
        {"enemy hit again before it is removed", TeamId::Enemy, 2, 60, 3, {"+$60"}},
        {"player warrior", TeamId::Player, 1, 0, 0, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameOptions options;
        options.incomeMult = {{2, 0}};
        test::GameScene game(options);
        game::GameManager& gm = game.Manager();
        gm._unitCash = 30;
        engine::SceneObject& coin = game.scene.CreateTemplate("Coin");
        game.hub->_bucksTemplate = coin;
        game.hub->_minBucks = 0;
        // 30 / 10 gives 3 coins, counted from the base reward, while the cash becomes 30 * 2 = 60.
        game.hub->_bucksDivider = 10;
        gm.FightAction();
        const auto& list = c.team == TeamId::Enemy ? gm.EnemyUnits() : gm.PlayerUnits();
        ASSERT_FALSE(list.empty());
        Unit& victim = *list.front();
        const size_t before = list.size();
        // No frame passes between the blows, so the second one hits a unit that has left the list
        // but whose object still exists. It must not pay again.
        for (int i = 0; i < c.blows; ++i) victim.GetDamageFromWeapon(1e6f);
        EXPECT_EQ(list.size(), before - 1);
        EXPECT_EQ(game.Cash(), c.cash);
        int coins = 0;
        std::vector<std::string> profitTexts;
        for (engine::Transform* child : game.hub->GetTransform().Children()) {
            coins += child->Owner().Name() == "Coin" ? 1 : 0;
            if (const auto* profit = child->Owner().GetComponent<ui::ProfitText>())
                if (const engine::TextLabel* text = profit->_text.Get())
                    profitTexts.push_back(text->Text());
        }
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(profitTexts, c.profitTexts);
        if (c.cash > 0) {
            // The counter waits for the coins, which bring the multiplied reward.
            EXPECT_EQ(game.Counter(ui::CounterType::Money), "0");
            // Settles the pending coins without stepping a frame, which takes the counter from 0
            // to 60.
            ui::GameUI::Clean();
            EXPECT_EQ(game.Counter(ui::CounterType::Money), "60");
        }
        // The call is static and so not tied to this scene. Running it after each case keeps
        // leftover coins from reaching the next one.
        ui::GameUI::Clean();
    }
}

TEST(FightAction, SendsTheCrowdBehindTheWarriorsAlreadyFighting) {
    test::GameScene game;
    game::GameManager& gm = game.Manager();
    gm.FightAction();
    // A copy, not a reference, because the manager's list grows with the next send and the order
    // is compared against this first warrior.
    const auto first = gm.PlayerUnits();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Owner().LayerName(), "Playable");
    EXPECT_EQ(game.PlayerPile().Count(), 0);

    const auto second = AddToCrowd(game, {0, 1});
    gm.FightAction();
    EXPECT_EQ(gm.PlayerUnits(), (std::vector<engine::Ref<Unit>>{first[0], second[0], second[1]}));
    gm.FightAction();  // nobody left in the crowd
    EXPECT_EQ(gm.PlayerUnits().size(), 3u);
}

TEST(FightFlag, OutlastsTheLastStartByHalfASecond) {
    test::GameScene game;
    game::GameManager& gm = game.Manager();
    int starts = 0;
    gm.OnFightStart.Add([&] { ++starts; });
    gm.StartFight();
    EXPECT_TRUE(gm.IsFight());
    StepSeconds(game, 0.4f);
    gm.StartFight();
    EXPECT_EQ(starts, 2);
    // The time is now 0.85 s. The first start alone would have let the flag fall at 0.5 s, but the
    // second, at 0.4 s, holds it until 0.9 s. The next step reaches 0.95 s.
    StepSeconds(game, 0.45f);
    EXPECT_TRUE(gm.IsFight());
    StepSeconds(game, 0.1f);
    EXPECT_FALSE(gm.IsFight());
}

TEST(FightFlag, EveryWarriorWithAnOpponentKeepsItUp) {
    test::GameScene game;
    game::GameManager& gm = game.Manager();
    AddToCrowd(game, {0});
    gm.FightAction();
    int starts = 0;
    gm.OnFightStart.Add([&] { ++starts; });
    game.Step();
    // Two player warriors and three enemies each found someone.
    EXPECT_EQ(starts, 5);
    EXPECT_TRUE(gm.IsFight());
}

TEST(Regroup, SurvivorsCloseUpOnTheSpiralOnlyFromTwo) {
    for (int survivors : {1, 2, 3}) {
        SCOPED_TRACE(survivors);
        test::GameOptions options;
        options.levels = test::MakeLevels(5, 2, {0}, survivors);
        test::GameScene game(options);
        game::GameManager& gm = game.Manager();
        StepSeconds(game, 0.3f);  // the pile's glides are over
        std::vector<glm::vec3> before;
        for (const auto& ref : gm.EnemyUnits())
            before.push_back(ref->GetTransform().LocalPosition());

        // Raises the flag by hand with no warrior sent, so nobody dies and the flag simply falls
        // after half a second, which sets off the regrouping.
        gm.StartFight();
        StepSeconds(game, 0.55f);
        ASSERT_FALSE(gm.IsFight());
        EXPECT_EQ(gm.EnemyUnits().front()->IsForcedRun(), survivors >= 2);
        StepSeconds(game, 0.55f);
        for (size_t i = 0; i < gm.EnemyUnits().size(); ++i) {
            const glm::vec3 at = gm.EnemyUnits()[i]->GetTransform().LocalPosition();
            // Regrouping counts slots from 0, so the first survivor takes the spiral's first
            // place. A lone survivor keeps the position recorded before the fight.
            const glm::vec3 expected =
                survivors >= 2 ? utils::SpiralSlot(static_cast<int>(i)) : before[i];
            // Bodies standing closer than their size push apart a little once they arrive.
            EXPECT_NEAR(glm::distance(at, expected), 0, 0.02f) << i;
        }
    }
}

// Records the win window's celebrations being played and stopped.
class CelebrationProbe : public engine::ComponentOf<CelebrationProbe, ui::AbstractAnimationGUI> {
public:
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0, stops = 0;
};

// The win window celebrates each time it is shown and says what the level's kills paid; a
// new level counts from nothing again.
TEST(FightFlow, WinWindowCelebratesAndTellsTheLevelsEarnings) {
    test::GameScene game;
    engine::SceneObject& window = game.scene.CreateObject("Win");
    auto& win = window.AddComponent<ui::WinScreen>();
    auto& probe = window.AddComponent<CelebrationProbe>();
    win._celebrations.emplace_back(&probe);
    auto& line = game.scene.CreateObject("Line", &window).AddComponent<engine::TextLabel>();
    win._earnedLine = line;
    win._earnedFormat = "+${0} earned";
    // The references are wired while the window is being set up, because showing it is what fills
    // the line and plays the celebrations.
    win._gameManager = game.Manager();
    window.SetActive(false);
    game.Step();

    // Taken before the kills, which empty the list.
    const size_t kills = game.Manager().EnemyUnits().size();
    ASSERT_GT(kills, 0u);
    KillAll(game.Manager().EnemyUnits());
    game.Step();
    const double earned = game.Manager().LevelEarnings();
    EXPECT_DOUBLE_EQ(earned, static_cast<double>(kills) * game.Manager()._unitCash);
    // Hiding the window during setup may already have counted a stop, so only the difference is
    // checked.
    const int stopsBefore = probe.stops;
    window.SetActive(true);
    EXPECT_EQ(probe.plays, 1);
    EXPECT_EQ(line.Text(), "+$" + ui::FormatValue(static_cast<float>(earned)) + " earned");
    window.SetActive(false);
    EXPECT_EQ(probe.stops, stopsBefore + 1);

    // The earnings belong to one level and return to zero here, while the win itself leaves them
    // readable for the window.
    game.Manager().NextLevel();
    EXPECT_EQ(game.Manager().LevelEarnings(), 0);
}

}  // namespace
