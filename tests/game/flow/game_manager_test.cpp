/*
 * Runs a whole GameScene and checks how GameManager starts a level, draws enemy packs, orders
 * levels, handles a loss or a win, and gives way to a newer manager. Tests that need unusual piles
 * or levels turn off options.start, edit the fields and call scene.Start() themselves, since the
 * units are made during the start. A level is decided by GameOver or GameWin and left through
 * ResetGame, NextLevel or ResetLevel. Destroyed objects are checked after a Step, when their
 * engine::Ref reads false.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/game_fixture.hpp"
#include "platform/tween/tweens.hpp"

namespace {

using game::GameManager;
using game::TeamId;
using game::Unit;

// An empty ref yields -2 instead of being dereferenced, so the result keeps one entry per ref and
// a destroyed unit shows up as a value of its own.
std::vector<int> Tiers(const GameManager& gm, const std::vector<engine::Ref<Unit>>& units) {
    std::vector<int> tiers;
    for (const auto& ref : units) tiers.push_back(ref ? gm.TierOf(*ref) : -2);
    return tiers;
}

TEST(GameManagerStart, OneWarriorAndTheFirstPackAreReady) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 2, {1, 2}, 7);
    test::GameScene game(options);
    GameManager& gm = game.Manager();

    EXPECT_EQ(game.levelLabel->Text(), "level 1");
    EXPECT_EQ(GameManager::instance.Get(), &gm);
    EXPECT_EQ(GameManager::Root.Get(), &game.root->GetTransform());
    EXPECT_EQ(gm.CurrentLevelIndex(), 0);
    EXPECT_EQ(gm.LevelIndex(), 0);
    EXPECT_EQ(gm.CurrentPackIndex(), 0);

    ASSERT_EQ(game.PlayerPile().Count(), 1);
    const Unit& first = *game.PlayerPile()._units[0];
    EXPECT_EQ(gm.TierOf(first), 0);
    EXPECT_EQ(first.Team(), TeamId::Player);
    EXPECT_EQ(first.Owner().LayerName(), "Pile");

    // The pack went straight from the enemy pile into the combat list.
    EXPECT_EQ(game.EnemyPile().Count(), 0);
    ASSERT_EQ(gm.EnemyUnits().size(), 7u);
    // Leaving the pile's own list does not move a unit in the scene tree: the pile counts 0, yet
    // each enemy still hangs under the pile's UnitsRoot, now on the "Playable" layer.
    for (const auto& ref : gm.EnemyUnits()) {
        ASSERT_TRUE(ref);
        const int tier = gm.TierOf(*ref);
        EXPECT_TRUE(tier == 1 || tier == 2) << tier;
        EXPECT_EQ(ref->Team(), TeamId::Enemy);
        EXPECT_EQ(ref->Owner().LayerName(), "Playable");
        EXPECT_EQ(ref->GetTransform().Parent(), game.EnemyPile().UnitsRoot());
    }
    EXPECT_TRUE(gm.PlayerUnits().empty());
    EXPECT_FALSE(gm.IsFight());
    EXPECT_FALSE(gm.IsGameStopped());

    // Frames run without changing any of it while nothing fights.
    game.Step(30);
    EXPECT_EQ(gm.EnemyUnits().size(), 7u);
    EXPECT_EQ(game.PlayerPile().Count(), 1);
}

// Each pile overrides one property and leaves the other alone, so both the override and the
// fallback to the template are covered. The player's pile sets only a material, the enemy's only a
// colour.
TEST(GameManagerStart, WarriorsTakeTheirPilesMaterialAndColour) {
    test::GameOptions options;
    options.start = false;
    test::GameScene game(options);
    game.PlayerPile()._material = glm::vec4(0, 0, 1, 1);
    game.EnemyPile()._color = glm::vec4(1, 0, 0, 1);
    // The colour counts only with this flag on. The player's pile leaves the flag as it is, and
    // its warrior keeps the template's grey.
    game.EnemyPile()._useColor = true;
    game.scene.Start();

    const Unit& warrior = *game.PlayerPile()._units[0];
    EXPECT_EQ(warrior._renderer->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(warrior._color, glm::vec4(0.5f, 0.5f, 0.5f, 1));  // no pile colour: the template's
    const Unit& enemy = *game.Manager().EnemyUnits()[0];
    EXPECT_EQ(enemy._renderer->Color(), test::kTemplateMaterial);
    EXPECT_EQ(enemy._color, glm::vec4(1, 0, 0, 1));
}

// Two of the three pool entries are tier 0, so it should come up twice as often as tier 2. 40
// rounds of 30 enemies give 1200 draws, about 800 against 400. The bounds 1.7 and 2.35 accept
// roughly 756 to 841 draws of tier 0.
TEST(GameManagerPack, TiersAreDrawnInProportionToThePool) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 1, {0, 0, 2}, 30);
    options.enemyRect = {2, 2};  // 64 cells: the whole pack fits
    test::GameScene game(options);
    std::map<int, int> drawn;
    for (int round = 0; round < 40; ++round) {
        const auto tiers = Tiers(game.Manager(), game.Manager().EnemyUnits());
        ASSERT_EQ(tiers.size(), 30u);
        for (int t : tiers) ++drawn[t];
        // GameOver alone leaves the enemies standing. It is ResetGame that replaces them with a
        // newly drawn pack, which the next round counts.
        game.Manager().GameOver();
        game.Manager().ResetGame();
        game.Step();
    }
    // Uses count because operator[] would insert the missing key. The sum below also catches any
    // other value, such as the -2 of an empty ref.
    EXPECT_EQ(drawn.count(1), 0u);
    EXPECT_EQ(drawn[0] + drawn[2], 1200);
    const double ratio = static_cast<double>(drawn[0]) / drawn[2];
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.35);
}

TEST(GameManagerPack, PackBiggerThanTheGridLeavesNoStrayWarriors) {
    // Regression: warriors the enemy grid had no room for stood on the field in no list.
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 1, {0}, 10);
    options.start = false;
    test::GameScene game(options);
    // Set on the pile before the start, when the pack is placed. The pack asks for 10 enemies, so
    // 6 find no cell.
    game.EnemyPile()._rectSize = {0.5f, 0.5f};  // 4 cells, fewer than a scene may give
    game.scene.Start();
    EXPECT_EQ(game.Manager().EnemyUnits().size(), 4u);
    game.Step();
    // LiveUnits looks beyond the manager's lists, so a unit that stands in the scene but in no
    // list would raise this count above 5.
    EXPECT_EQ(game.LiveUnits().size(), 4u + 1u);  // the pack and the player's warrior
}

// CurrentLevelIndex keeps counting up, while LevelIndex is its remainder by the table size, except
// that a remainder of 0 after the first pass becomes 4. With 10 levels, the 11th level played has
// count 10, remainder 0 and so index 4; the 12th has count 11 and index 1. Level 0 is therefore
// played just once.
TEST(GameManagerLevels, WrapReplaysTheFifthLevelAfterEachFullPass) {
    test::GameOptions options;
    options.levels = test::MakeLevels(10, 1, {0}, 2);
    test::GameScene game(options);
    GameManager& gm = game.Manager();
    // Level index of the n-th level played, n from 1.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4,
                                    1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 1};
    for (size_t n = 1; n <= expected.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "level played " << n);
        EXPECT_EQ(gm.LevelIndex(), expected[n - 1]);
        EXPECT_EQ(game.levelLabel->Text(), "level " + std::to_string(n));
        EXPECT_EQ(gm.CurrentLevelIndex(), static_cast<int>(n - 1));
        EXPECT_EQ(gm.CurrentPackIndex(), 0);
        gm.NextLevel();
        game.Step();
    }
}

// The same rule with the replay index held to the last entry. With 3 levels, counts 3 and 6 have
// remainder 0 and give index 2, not 4, while counts 4 and 5 give 1 and 2 as usual.
TEST(GameManagerLevels, ShortTableWrapsToItsLastLevelInsteadOfReadingPastIt) {
    // Regression: with fewer than five levels the wrap read level index 4.
    test::GameOptions options;
    options.start = false;
    test::GameScene game(options);
    // Fewer levels than a scene may hold.
    game.Manager()._levels = test::MakeLevels(3, 1, {0}, 2);
    // Gives the last level a pack size of its own, so the enemy count proves that the pack was
    // built from the level that LevelIndex reports.
    game.Manager()._levels[2]._packs[0]._count = 5;
    game.scene.Start();
    GameManager& gm = game.Manager();
    const std::vector<int> expected{0, 1, 2, 2, 1, 2, 2};
    for (int want : expected) {
        EXPECT_EQ(gm.LevelIndex(), want);
        EXPECT_EQ(gm.EnemyUnits().size(), want == 2 ? 5u : 2u);
        gm.NextLevel();
        game.Step();
    }
}

TEST(GameManagerClear, GameOverClearsThePlayerWithoutDeathsAndLeavesTheEnemies) {
    test::GameScene game;
    GameManager& gm = game.Manager();
    int deaths = 0;
    // Subscribes to the units alive now, the player's warrior and the enemies alike. The final
    // check on deaths thus covers both the game over and the retry: clearing must not raise
    // OnDeath, which is kept for real deaths.
    for (Unit* unit : game.LiveUnits()) unit->OnDeath.Add([&](Unit*) { ++deaths; });
    // Copies the list, because the manager's own list is refilled by the retry and could not show
    // what became of the old enemies.
    const std::vector<engine::Ref<Unit>> enemies = gm.EnemyUnits();
    engine::Ref<Unit> warrior = game.PlayerPile()._units[0];

    int overs = 0;
    gm.OnGameOver.Add([&] {
        ++overs;
        // Raised after the player's side is gone.
        EXPECT_EQ(game.PlayerPile().Count(), 0);
        EXPECT_TRUE(gm.PlayerUnits().empty());
    });
    gm.GameOver();
    game.Step();
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(warrior);
    EXPECT_EQ(game.PlayerPile().Nodes().size(), 1u);  // fresh grid
    EXPECT_EQ(gm.EnemyUnits(), enemies);
    for (const auto& e : enemies) EXPECT_TRUE(e);
    // A loss does not set the stopped flag; only the win does, as the cases of the next test show.
    EXPECT_FALSE(gm.IsGameStopped());

    // Again while the lose screen is up (the enemy's stepping does this): nothing happens.
    gm.GameOver();
    EXPECT_EQ(overs, 1);

    gm.ResetGame();
    game.Step();
    for (const auto& e : enemies) EXPECT_FALSE(e);  // a retry clears the enemies
    EXPECT_EQ(deaths, 0);
}

// Regression: each further game over cleared the level again, completing every tween (the lose
// window's entrance ended at once), and one after a win cleared the crowd and showed the lose
// window over the win window.
TEST(GameManagerClear, AGameOverAfterTheLevelIsDecidedDoesNothing) {
    const struct {
        const char* decided;
        bool won;
    } kCases[] = {{"lost", false}, {"won", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.decided);
        test::GameScene game;
        GameManager& gm = game.Manager();
        int overs = 0;
        gm.OnGameOver.Add([&] { ++overs; });
        if (c.won) {
            gm.GameWin();
        } else {
            gm.GameOver();
        }
        // Taken after the level is decided: 1 in the lost case, 0 in the won one. Only a further
        // announcement would change it.
        const int oversBefore = overs;
        const int crowd = game.PlayerPile().Count();
        float entrance = 0;  // stands in for the result window's entrance
        // Started after the decision, so only the second GameOver could complete it early. It
        // would then be inactive with entrance at 1, whereas a single frame leaves it active and
        // below 0.5.
        engine::Tween tween = game.scene.GetTweens().FloatTo(
            *game.root, [&] { return entrance; }, [&](float v) { entrance = v; }, 1, 2);

        gm.GameOver();
        game.Step();
        EXPECT_EQ(overs, oversBefore);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(entrance, 0.5f);
        EXPECT_EQ(game.PlayerPile().Count(), crowd);
        EXPECT_EQ(gm.IsGameStopped(), c.won);

        // The next level can be lost again.
        if (c.won) {
            gm.NextLevel();
        } else {
            gm.ResetGame();
        }
        // The guard belongs to one level: once NextLevel or ResetGame has run, a game over is
        // announced again.
        gm.GameOver();
        EXPECT_EQ(overs, oversBefore + 1);
    }
}

TEST(GameManagerClear, RetryRebuildsTheSamePackWithFreshEnemiesAndOneWarrior) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 3, {0, 1, 2}, 6);
    test::GameScene game(options);
    GameManager& gm = game.Manager();
    const std::vector<engine::Ref<Unit>> before = gm.EnemyUnits();

    int resets = 0;
    // The checks inside run while ResetGame is still working, so they prove that the new pack and
    // the new warrior stand before listeners are told.
    gm.OnResetGame.Add([&] {
        ++resets;
        EXPECT_EQ(gm.EnemyUnits().size(), 6u);
        EXPECT_EQ(game.PlayerPile().Count(), 1);
    });
    gm.GameOver();
    gm.ResetGame();
    game.Step();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(gm.LevelIndex(), 0);
    EXPECT_EQ(gm.CurrentLevelIndex(), 0);
    ASSERT_EQ(gm.EnemyUnits().size(), 6u);
    // The old refs must be dead and the new ones alive at each index. Equal counts alone would not
    // show that the enemies were replaced.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FALSE(before[i]);
        EXPECT_TRUE(gm.EnemyUnits()[i]);
    }
    ASSERT_EQ(game.PlayerPile().Count(), 1);
    EXPECT_EQ(gm.TierOf(*game.PlayerPile()._units[0]), 0);
    EXPECT_EQ(game.LiveUnits().size(), 7u);
}

TEST(GameManagerClear, NextLevelAnnouncesOnlyOnceTheNewLevelStands) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 2, {0}, 4);
    // The second level gets 2 enemies against 4 in the first, so the listener can tell which
    // level's pack is standing.
    options.levels[1]._packs[0]._count = 2;
    test::GameScene game(options);
    GameManager& gm = game.Manager();
    int resets = 0;
    gm.OnResetGame.Add([&] {
        ++resets;
        EXPECT_EQ(gm.LevelIndex(), 1);
        EXPECT_EQ(gm.CurrentPackIndex(), 0);
        EXPECT_EQ(gm.EnemyUnits().size(), 2u);
        EXPECT_EQ(game.PlayerPile().Count(), 1);
    });
    gm.GameWin();
    EXPECT_TRUE(gm.IsGameStopped());
    gm.NextLevel();
    // NextLevel raises OnResetGame too, and does so before it returns: no frame has run yet.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(gm.IsGameStopped());
    game.Step();
    EXPECT_EQ(game.LiveUnits().size(), 3u);
}

TEST(GameManagerWin, WinStopsTheGameAndTellsListeners) {
    test::GameScene game;
    GameManager& gm = game.Manager();
    int wins = 0;
    gm.OnGameWin.Add([&] {
        ++wins;
        // The flag must already be set when listeners run, so they can rely on it.
        EXPECT_TRUE(gm.IsGameStopped());
    });
    gm.GameWin();
    EXPECT_EQ(wins, 1);
    game.Step(10);
    EXPECT_TRUE(gm.IsGameStopped());
    gm.ResetLevel();
    EXPECT_FALSE(gm.IsGameStopped());
}

// Activating the second manager makes it the instance at once, while the first component is gone
// only after the frame.
TEST(GameManagerInstance, NewerManagerDestroysTheOlderOnesComponent) {
    test::GameScene game;
    engine::Ref<GameManager> first = game.manager;
    const engine::Ref<engine::SceneObject> firstObject = first->Owner();

    GameManager& second = game.AddSecondManager();
    second.Owner().SetActive(true);

    EXPECT_EQ(GameManager::instance.Get(), &second);
    game.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(firstObject);  // only the component goes
    EXPECT_EQ(game.PlayerPile().Manager(), &second);
    EXPECT_EQ(second.EnemyUnits().size(), 3u);
    // The piles kept their grids: the first manager's warrior still holds its cell beside the
    // second's.
    ASSERT_EQ(game.PlayerPile().Count(), 2);
    // Two warriors with three nodes leave one free cell, just as the emptied pile after a game
    // over holds one node for no warriors.
    EXPECT_EQ(game.PlayerPile().Nodes().size(), 3u);
    EXPECT_TRUE(game.PlayerPile().CanSpawn());
}

}  // namespace
