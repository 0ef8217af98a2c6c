// A press on a control that cannot act shakes it and says what it lacks; a usable one says
// nothing.

#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "ui/refused_press.hpp"

namespace {

struct Case {
    const char* name;
    app::ControlId control;
    float cash;
    const char* note;  // empty: no note
};

// Each case gets its own scene, sets the cash, taps the control once and looks at the note and the
// button straight away. The notes give the shortfall, not the price: a merge costs 20, so with 5
// in hand it asks for 15, and a crowd step that asks for 40 with 10 in hand costs 50. Lack of cash
// is named before lack of a pair.
TEST(RefusedPress, AGreyControlSaysWhatItLacks) {
    const Case kCases[] = {
        {"merge without cash", app::ControlId::Merge, 0, "need 20$"},
        {"merge short of cash", app::ControlId::Merge, 5, "need 15$"},
        {"merge without a pair", app::ControlId::Merge, 1000, "need a pair"},
        {"crowd step without cash", app::ControlId::UpgradeMaxWarriors, 10, "need 40$"},
        {"income step without cash", app::ControlId::UpgradeIncome, 0, "need 40$"},
        {"a usable step", app::ControlId::UpgradeIncome, 1000, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::GameScene game;
        game.Ledger().ChangeCashValue(game.Manager(), c.cash);
        game.Step();
        engine::Button& button = *game.Built().interface.controls[static_cast<int>(c.control)];
        const ui::RefusedPress& refused = *button.Owner().GetComponent<ui::RefusedPress>();
        // Taken before the tap, as the shake moves the button away from it.
        const glm::vec3 rest = button.GetTransform().LocalPosition();
        game.Tap(game.ControlPoint(c.control));
        engine::TextLabel& note = *refused._note;
        EXPECT_EQ(note.Owner().IsActiveInHierarchy(), *c.note != '\0');
        if (*c.note) {
            EXPECT_EQ(note.Text(), c.note);
            EXPECT_NE(button.GetTransform().LocalPosition(), rest) << "it shakes";
            game.Step(90);
            EXPECT_FALSE(note.Owner().IsActiveInHierarchy()) << "the note goes";
            // An exact comparison: the shake must put the position back, not merely end close to
            // it.
            EXPECT_EQ(button.GetTransform().LocalPosition(), rest) << "back at rest";
        }
    }
}

}  // namespace
