/*
 * Checks which of the hub's three screens is active after a loss, a win or a reset. The fixture
 * wires the screens and starts the scene, after which the hub listens to the game manager's
 * events; tests raise those directly, so no real game has to be played. Loss and reset act inside
 * the Raise call, while a win needs the scene to be stepped until its delay has passed.
 */
#include <gtest/gtest.h>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "ui/game_ui.hpp"

namespace {

using engine::SceneObject;

// The hub with its three screens, and a bare game manager created after it whose events the
// tests raise directly.
class Screens : public ::testing::Test {
protected:
    Screens() {
        SceneObject& hubObject = scene.CreateObject("hub");
        hub = &hubObject.AddComponent<ui::GameUI>();
        main = &scene.CreateObject("main", &hubObject);
        lose = &scene.CreateObject("lose", &hubObject);
        win = &scene.CreateObject("win", &hubObject);
        // A child of the main screen, so it is hidden with it on a loss.
        icon = &scene.CreateObject("bucks", main);
        lose->SetActive(false);
        win->SetActive(false);
        hub->_mainScreen = main;
        hub->_looseWindow = lose;
        hub->_winWindow = win;
        hub->_bucksIcon = icon;
        // Created after the hub but before the start, so the hub can find the manager when the
        // scene starts.
        manager = &scene.CreateObject("manager").AddComponent<game::GameManager>();
        scene.Start();
    }

    engine::Scene scene;
    ui::GameUI* hub = nullptr;
    SceneObject* main = nullptr;
    SceneObject* lose = nullptr;
    SceneObject* win = nullptr;
    SceneObject* icon = nullptr;
    game::GameManager* manager = nullptr;
};

TEST_F(Screens, LossShowsTheLoseWindowAtOnce) {
    icon->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});  // a punch cut short
    // No step follows, so the screens and the icon's scale must be set within the event itself.
    manager->OnGameOver.Raise();
    EXPECT_FALSE(main->IsActiveSelf());
    EXPECT_TRUE(lose->IsActiveSelf());
    EXPECT_FALSE(win->IsActiveSelf());
    EXPECT_EQ(icon->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(Screens, WinShowsTheWinWindowAfterOneSecondOfGameTime) {
    // Half speed separates the two clocks: a delay on real time would already have switched the
    // screens at the fourth step of 0.25 s.
    scene.GetTime().SetTimeScale(0.5f);
    manager->OnGameWin.Raise();
    for (int i = 0; i < 7; ++i) scene.Step(0.25f);  // 1.75 s real, 0.875 s of game time
    EXPECT_TRUE(main->IsActiveSelf());
    EXPECT_FALSE(win->IsActiveSelf());
    scene.Step(0.25f);  // 1 s of game time
    EXPECT_FALSE(main->IsActiveSelf());
    EXPECT_TRUE(win->IsActiveSelf());
    EXPECT_FALSE(lose->IsActiveSelf());
}

TEST_F(Screens, ResetHidesBothWindowsAndShowsTheMainScreen) {
    // The reverse of what a reset should leave, so all three screens have to change for the test
    // to pass.
    main->SetActive(false);
    lose->SetActive(true);
    win->SetActive(true);
    manager->OnResetGame.Raise();
    EXPECT_TRUE(main->IsActiveSelf());
    EXPECT_FALSE(lose->IsActiveSelf());
    EXPECT_FALSE(win->IsActiveSelf());
}

TEST_F(Screens, DestroyedHubLeavesTheManagersEvents) {
    // Proves that the hub was listening at all; otherwise the zeros below would hold trivially.
    EXPECT_EQ(manager->OnGameWin.ListenerCount(), 1u);
    scene.Destroy(hub->Owner());
    // Destruction takes effect during a step, and only then are the listeners gone. One left
    // behind would call into a destroyed hub on the next event.
    scene.Step(0.01f);
    EXPECT_EQ(manager->OnGameWin.ListenerCount(), 0u);
    EXPECT_EQ(manager->OnGameOver.ListenerCount(), 0u);
    EXPECT_EQ(manager->OnResetGame.ListenerCount(), 0u);
}

}  // namespace
