// A result window comes up under a finger still tapping the field: its control must not take
// those taps, nor a press in its first moment, and must work once the moment has passed.

#include <gtest/gtest.h>

#include "common/game_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/interface/button.hpp"

namespace {

struct Case {
    const char* name;
    void (game::GameManager::*end)();  // how the level ends
    app::ControlId control;            // the window's control
};

TEST(PressGuard, ResultControlsIgnoreEarlyTapsAndTakeALaterPress) {
    const Case kCases[] = {
        {"win", &game::GameManager::GameWin, app::ControlId::Continue},
        {"lose", &game::GameManager::GameOver, app::ControlId::Retry},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameScene game;
        engine::Button& control = *game.Built().interface.controls[static_cast<int>(c.control)];
        (game.Manager().*c.end)();
        ASSERT_TRUE(game.StepWhile([&] { return !control.Owner().IsActiveInHierarchy(); }));
        const int resets = game.session.Events().resetGame;

        // A burst of field taps over the first 1.5 s, and a press on the control within its
        // first 0.6 s: the window stays.
        for (int i = 0; i < 15; ++i) {
            game.Tap(game.FieldPoint());
            if (i == 2) game.Tap(game.ControlPoint(c.control));
            game.Step(3);
        }
        EXPECT_TRUE(control.Owner().IsActiveInHierarchy());
        EXPECT_EQ(game.session.Events().resetGame, resets);

        game.Tap(game.ControlPoint(c.control));
        EXPECT_EQ(game.session.Events().resetGame, resets + 1) << "a press after that works";
    }
}

}  // namespace
