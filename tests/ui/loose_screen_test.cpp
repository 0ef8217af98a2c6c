/*
 * Checks the entrance of the lose window, first on a bare scene with hand-made elements, then in a
 * built game after a loss. Showing the window is what starts the entrance: it puts the elements in
 * their first state at once, and stepping the scene then carries them through it. The crowd gives
 * way to the blob 1.3 s after the showing, the retry control grows from 1.7 s, and all is at rest
 * by 2.1 s. The last test reads the lines of text that come in with that control.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "common/game_fixture.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/loose_screen.hpp"

namespace {

using engine::SceneObject;

// The lose window, hidden until a loss, with its four elements.
class LooseScreenTest : public ::testing::Test {
protected:
    // The elements are children of the window, so hiding it hides them whatever their own flags
    // say. It is hidden before the scene starts, which leaves each test to choose the moment of
    // the first showing.
    LooseScreenTest() {
        window = &scene.CreateObject("lose");
        screen = &window->AddComponent<ui::LooseScreen>();
        crowd = &scene.CreateObject("crowd", window);
        blob = &scene.CreateObject("blob", window);
        title = &scene.CreateObject("levelFail", window);
        retry = &scene.CreateObject("retry", window);
        screen->_crowd = crowd;
        screen->_blob = blob;
        screen->_levelFail = title;
        screen->_retryButton = retry;
        window->SetActive(false);
        scene.Start();
    }

    void Run(float seconds) {
        // The small margin absorbs the rounding error of adding 0.05 again and again. Run(0.5f)
        // takes 10 steps even if the sum ends a hair under 0.5, where a plain comparison could
        // take an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) scene.Step(0.05f);
    }
    static float Scale(const SceneObject* o) { return o->GetTransform().LocalScale().x; }

    engine::Scene scene;
    SceneObject* window = nullptr;
    ui::LooseScreen* screen = nullptr;
    SceneObject* crowd = nullptr;
    SceneObject* blob = nullptr;
    SceneObject* title = nullptr;
    SceneObject* retry = nullptr;
};

TEST_F(LooseScreenTest, ElementsComeInOneAfterAnother) {
    struct Shown {
        float at;  // seconds after the window was shown
        bool crowd, blob, title, retry;
    };
    const Shown timeline[] = {
        {0.5f, true, false, false, false},  // crowd growing
        {1.15f, true, false, true, false},  // title shrinking into place
        {1.5f, false, true, true, true},    // blob growing, retry waiting at scale 0
        {1.85f, false, true, true, true},   // retry growing
    };
    window->SetActive(true);
    float now = 0;
    for (const Shown& s : timeline) {
        // The scene keeps running between rows, so only the difference is stepped: 0.5 s for the
        // first row, then 0.65 s to reach 1.15 s.
        Run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(crowd->IsActiveSelf(), s.crowd);
        EXPECT_EQ(blob->IsActiveSelf(), s.blob);
        EXPECT_EQ(retry->IsActiveSelf(), s.retry);
        EXPECT_EQ(title->IsActiveSelf(), s.title);
    }
}

TEST_F(LooseScreenTest, EndsWithBlobTitleAndRetryAtFullSizeAndReplaysFromTheStart) {
    // The second round starts from what the first left behind, a hidden crowd and the others at
    // full size, so it passes only if showing the window resets them all.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window->SetActive(true);
        // Step 1 again on every showing.
        EXPECT_TRUE(crowd->IsActiveSelf());
        EXPECT_FALSE(blob->IsActiveSelf());
        EXPECT_FALSE(title->IsActiveSelf());
        EXPECT_FALSE(retry->IsActiveSelf());
        // Read before any step: the starting scales are set by the showing itself, not by the
        // first frame of a tween. The title starts at 40 and shrinks to 1, while the blob grows
        // from 0.5.
        EXPECT_EQ(Scale(crowd), 0.0f);
        EXPECT_EQ(Scale(title), 40.0f);
        EXPECT_EQ(Scale(blob), 0.5f);

        Run(2.1f);
        EXPECT_FALSE(crowd->IsActiveSelf());
        for (const SceneObject* o : {blob, title, retry}) {
            EXPECT_TRUE(o->IsActiveSelf()) << o->Name();
            EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1)) << o->Name();
        }
        // No tween may outlive the entrance, or it would still be moving elements when the window
        // is next shown.
        EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
        window->SetActive(false);
    }
}

TEST_F(LooseScreenTest, ShowingAgainMidwayRestartsInsteadOfRunningTwoEntrances) {
    window->SetActive(true);
    Run(0.5f);
    window->SetActive(false);
    window->SetActive(true);
    Run(0.9f);  // the first entrance would have swapped the crowd out 0.8 s after this showing
    EXPECT_TRUE(crowd->IsActiveSelf());
    EXPECT_FALSE(blob->IsActiveSelf());
    EXPECT_FALSE(retry->IsActiveSelf());
    // 0.9 + 1.2 makes 2.1 s since the second showing, the full length of one entrance.
    Run(1.2f);
    EXPECT_FALSE(crowd->IsActiveSelf());
    EXPECT_EQ(Scale(retry), 1.0f);
}

TEST_F(LooseScreenTest, MissingElementsKeepTheOthersOnTime) {
    // Cleared before the showing, so the entrance has to skip their steps yet still spend the time
    // those steps take.
    screen->_crowd = nullptr;
    screen->_levelFail = nullptr;
    window->SetActive(true);
    Run(1.5f);
    EXPECT_TRUE(blob->IsActiveSelf());
    EXPECT_TRUE(retry->IsActiveSelf());
    EXPECT_EQ(Scale(retry), 0.0f);  // grows from 1.7 s
    Run(0.6f);
    EXPECT_EQ(Scale(blob), 1.0f);
    EXPECT_EQ(Scale(retry), 1.0f);
}

// The window as the game builds it: after a loss its lines say what beat the crowd and what
// to try, and they come in with the retry control.
TEST(LooseScreenLines, TellThePackTheCrowdAndTheAdviceWithTheRetry) {
    test::GameOptions options;
    options.levels = test::MakeLevels(5, 2, {2}, 3);
    test::GameScene game(options);
    game::GameManager& gm = game.Manager();
    // Two of tier 0 and one of tier 1, which the crowd line below groups by tier, with a plural
    // only where there is more than one.
    game.FillPlayer({0, 0, 1});
    gm.FightAction();  // 3 of the 10 the crowd holds
    gm.GameOver();
    SceneObject& window = *game.Built().interface.looseWindow;
    auto line = [&](const std::string& name) -> SceneObject& {
        for (engine::Transform* child : window.GetTransform().Children())
            if (child->Owner().Name() == "Line." + name) return child->Owner();
        // This records the failure without leaving the lambda, so the window is returned to give
        // the reference something to bind to.
        ADD_FAILURE() << "no line " << name;
        return window;
    };
    auto text = [&](const std::string& name) {
        return line(name).GetComponent<engine::TextLabel>()->Text();
    };
    // The texts are already written when GameOver returns, although the lines themselves stay
    // hidden until later.
    EXPECT_EQ(text("pack"), "3 Warrior2s");
    EXPECT_EQ(text("crowd"), "against your 2 Warrior0s + 1 Warrior1");
    EXPECT_EQ(text("advice"), "Wait for a full crowd, then FIGHT");
    EXPECT_EQ(text("kept"), "cash kept - this pack again");
    game.Step(60);
    EXPECT_FALSE(line("advice").IsActiveSelf()) << "shown before the retry control";
    game.Step(60);
    for (const char* name : {"pack", "crowd", "advice", "kept"})
        EXPECT_TRUE(line(name).IsActiveSelf()) << name;
}

}  // namespace
