// The level's progress bar: a mark for each pack, a boss's mark at the end of a level that ends
// with one, and a fill that grows as packs fall.

#include <gtest/gtest.h>

#include "common/game_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "ui/game_ui.hpp"
#include "ui/level_progress.hpp"

namespace {

int ShownMarks(const ui::LevelProgress& bar) {
    int shown = 0;
    for (const auto& mark : bar._marks)
        if (mark && mark->Owner().IsActiveInHierarchy()) ++shown;
    return shown;
}

TEST(LevelProgress, MarksEachPackAndTheBossAndFillsAsPacksFall) {
    struct Case {
        const char* name;
        std::vector<int> lastPool;  // the last pack's tiers; tier 1 is made a boss
        int marks;                  // plain marks shown
        bool boss;
    };
    const Case kCases[] = {
        {"plain", {0}, 3, false},
        {"boss last", {0, 1}, 2, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameOptions options;
        options.levels = test::MakeLevels(5, 3, {0}, 2);
        for (game::Levels& level : options.levels) level._packs.back()._units = c.lastPool;
        options.start = false;
        test::GameScene game(options);
        const auto& boss = game.Manager()._unitCollection._units[1];
        boss->UnitTemplate()->GetComponent<game::Unit>()->_isBoss = true;
        game.session.Start();
        game.Step();
        const ui::LevelProgress& bar = *game.hub->_levelProgress;
        EXPECT_EQ(ShownMarks(bar), c.marks);
        EXPECT_EQ(bar._bossMark->Owner().IsActiveInHierarchy(), c.boss);
        EXPECT_FLOAT_EQ(bar._fill->FillAmount(), 0);

        game.Manager().ClearEnemy();
        game.Step();
        EXPECT_NEAR(bar._fill->FillAmount(), 1.0f / 3, 1e-5);
        EXPECT_EQ(bar._marks[0]->Color(), bar._reachedColor) << "the fallen pack's mark";
        EXPECT_EQ(bar._marks[1]->Color(), bar._markColor);
    }
}

}  // namespace
