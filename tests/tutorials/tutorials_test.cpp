#include <gtest/gtest.h>

#include "common/game_fixture.hpp"
#include "platform/core/scene.hpp"
#include "tutorials/tutorial1.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"

namespace {

// The hints only listen to events, so the manager and the hub sit on hidden objects whose own
// hooks never run; their events are raised by hand. The hints sit on a main screen, as in the game.
struct Hints {
    engine::Scene scene;
    engine::SceneObject* main = nullptr;
    game::GameManager* gm = nullptr;
    ui::GameUI* hub = nullptr;
    tutorials::Tutorial1* one = nullptr;
    tutorials::Tutorial2* two = nullptr;
    tutorials::Tutorial3* three = nullptr;
    engine::SceneObject* finger2 = nullptr;
    engine::SceneObject* finger3 = nullptr;
    int endsOfOne = 0;

    Hints() {
        auto& sources = scene.CreateObject("sources");
        sources.SetActive(false);
        gm = &sources.AddComponent<game::GameManager>();
        hub = &sources.AddComponent<ui::GameUI>();

        main = &scene.CreateObject("main");
        auto& o1 = scene.CreateObject("t1", main);
        one = &o1.AddComponent<tutorials::Tutorial1>();
        one->_fadeOutSeconds = 1;
        one->OnEndTutorialOne.Add([this] { ++endsOfOne; });

        auto& o2 = scene.CreateObject("t2", main);
        finger2 = &scene.CreateObject("finger2", &o2);
        finger2->SetActive(false);
        two = &o2.AddComponent<tutorials::Tutorial2>();
        two->_gameManager = gm;
        two->_tutorialOne = one;
        two->_finger = finger2;

        auto& o3 = scene.CreateObject("t3", main);
        finger3 = &scene.CreateObject("finger3", &o3);
        finger3->SetActive(false);
        three = &o3.AddComponent<tutorials::Tutorial3>();
        three->_gameManager = gm;
        three->_gameUI = hub;
        three->_finger = finger3;
        scene.Start();
    }

    void Tap() {
        scene.PointerDevice().held = true;
        scene.Step(0.05f);
        scene.PointerDevice().held = false;
        scene.Step(0.05f);
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) scene.Step(0.05f);
    }
};

struct TutorialsFixture : ::testing::Test, Hints {};

TEST_F(TutorialsFixture, FirstHintRetiresOnceAfterTheFirstTapAndWakesTheSecond) {
    gm->OnFightStart.Raise();  // before the finger shows: ignored
    Tap();                     // the countdown starts at 0.05 s
    Wait(0.4f);
    Tap();  // at 0.55 s: neither restarts the countdown nor starts another
    Wait(0.4f);
    EXPECT_TRUE(one->Owner().IsActiveInHierarchy());
    Wait(0.15f);
    EXPECT_FALSE(one->Owner().IsActiveInHierarchy()) << "a restart would end at 1.55 s";
    EXPECT_EQ(endsOfOne, 1);
    EXPECT_TRUE(finger2->IsActiveInHierarchy());
    EXPECT_TRUE(two->Owner().IsActiveInHierarchy());
    gm->OnFightStart.Raise();
    EXPECT_FALSE(two->Owner().IsActiveInHierarchy());
    EXPECT_EQ(gm->OnFightStart.ListenerCount(), 0u) << "hidden hints stop listening";
}

// Regression: the main screen hides at a loss or a win. The first hint's countdown stopped with
// it (the hint stayed up for the whole run), and the second hint, which subscribed only once,
// stayed deaf after being shown again.
TEST(Tutorials, HidingTheMainScreenNeitherStopsTheCountdownNorDeafensTheSecondHint) {
    const struct {
        const char* what;
        float hideAt, showAt;  // seconds after the first tap
    } kCases[] = {
        {"hidden and shown again before the tap", -1, -1},
        {"hidden and shown again during the countdown", 0.3f, 0.6f},
        {"hidden across the retirement", 0.5f, 1.5f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Hints f;
        if (c.hideAt < 0) {
            f.main->SetActive(false);
            f.Wait(0.5f);
            f.main->SetActive(true);
        }
        f.Tap();  // the countdown starts at the first frame
        float now = 0.1f;
        auto runTo = [&](float t) {
            f.Wait(t - now);
            now = t;
        };
        if (c.hideAt >= 0) {
            runTo(c.hideAt);
            f.main->SetActive(false);
        }
        runTo(0.9f);
        EXPECT_EQ(f.endsOfOne, 0);
        runTo(1.1f);
        EXPECT_EQ(f.endsOfOne, 1) << "the hint retires a countdown after the tap, shown or not";
        EXPECT_FALSE(f.one->Owner().IsActiveSelf());
        if (c.showAt >= 0) {
            runTo(c.showAt);
            f.main->SetActive(true);
        }
        EXPECT_FALSE(f.one->Owner().IsActiveInHierarchy());
        EXPECT_TRUE(f.finger2->IsActiveInHierarchy());
        f.gm->OnFightStart.Raise();
        EXPECT_FALSE(f.two->Owner().IsActiveInHierarchy());
        EXPECT_EQ(f.endsOfOne, 1);
    }
}

TEST_F(TutorialsFixture, ThirdHintRetiresAtTheFirstMergeEvenWithoutItsFinger) {
    gm->OnMerge.Raise();
    EXPECT_FALSE(three->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(finger3->IsActiveInHierarchy());
    EXPECT_EQ(hub->OnMaxUnitCount.ListenerCount(), 0u);
}

TEST_F(TutorialsFixture, OnTheFirstLevelOnlyTheFirstFullCrowdSignalShowsTheFinger) {
    hub->OnMaxUnitCount.Raise();
    EXPECT_TRUE(finger3->IsActiveInHierarchy());
    finger3->SetActive(false);
    hub->OnMaxUnitCount.Raise();
    EXPECT_FALSE(finger3->IsActiveInHierarchy());
    gm->OnMerge.Raise();
    EXPECT_FALSE(three->Owner().IsActiveInHierarchy());
}

TEST(Tutorial3, OnLaterLevelsEveryFullCrowdSignalShowsTheFinger) {
    test::GameOptions options;
    options.start = false;
    test::GameScene game(options);
    auto& hint = game.scene.CreateObject("t3");
    engine::SceneObject& finger = game.scene.CreateObject("finger3", &hint);
    finger.SetActive(false);
    auto& three = hint.AddComponent<tutorials::Tutorial3>();
    three._gameManager = game.manager;
    three._gameUI = game.hub;
    three._finger = finger;
    game.scene.Start();
    game.Manager().GameWin();
    game.Manager().NextLevel();
    ASSERT_EQ(game.Manager().CurrentLevelIndex(), 1);
    for (int signal = 0; signal < 3; ++signal) {
        finger.SetActive(false);
        game.hub->OnMaxUnitCount.Raise();
        EXPECT_TRUE(finger.IsActiveInHierarchy()) << "signal " << signal;
    }
}

}  // namespace
