#include <gtest/gtest.h>

#include "platform/scene.hpp"
#include "tutorials/tutorial1.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"

namespace {

// The hints only listen to events, so the manager and the hub sit on hidden objects whose own
// hooks never run; their events are raised by hand.
struct TutorialsFixture : ::testing::Test {
    engine::Scene scene;
    game::GameManager* gm = nullptr;
    ui::GameUI* hub = nullptr;
    tutorials::Tutorial1* one = nullptr;
    tutorials::Tutorial2* two = nullptr;
    tutorials::Tutorial3* three = nullptr;
    engine::SceneObject* finger2 = nullptr;
    engine::SceneObject* finger3 = nullptr;
    int endsOfOne = 0;

    TutorialsFixture() {
        auto& sources = scene.CreateObject("sources");
        sources.SetActive(false);
        gm = &sources.AddComponent<game::GameManager>();
        hub = &sources.AddComponent<ui::GameUI>();

        auto& o1 = scene.CreateObject("t1");
        one = &o1.AddComponent<tutorials::Tutorial1>();
        one->_fadeOutSeconds = 1;
        one->OnEndTutorialOne.Add([this] { ++endsOfOne; });

        auto& o2 = scene.CreateObject("t2");
        finger2 = &scene.CreateObject("finger2", &o2);
        finger2->SetActive(false);
        two = &o2.AddComponent<tutorials::Tutorial2>();
        two->_gameManager = gm;
        two->_tutorialOne = one;
        two->_finger = finger2;

        auto& o3 = scene.CreateObject("t3");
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

TEST_F(TutorialsFixture, FirstHintRetiresOnceAfterTheFirstTapAndWakesTheSecond) {
    gm->OnFightStart.Raise();  // before the finger shows: ignored
    Tap();                     // the countdown starts at 0.05 s
    Tap();                     // a second tap in the window starts nothing
    Wait(0.8f);
    EXPECT_TRUE(one->Owner().IsActiveInHierarchy());
    Wait(0.2f);
    EXPECT_FALSE(one->Owner().IsActiveInHierarchy());
    EXPECT_EQ(endsOfOne, 1);
    EXPECT_TRUE(finger2->IsActiveInHierarchy());
    EXPECT_TRUE(two->Owner().IsActiveInHierarchy());
    gm->OnFightStart.Raise();
    EXPECT_FALSE(two->Owner().IsActiveInHierarchy());
    EXPECT_EQ(gm->OnFightStart.ListenerCount(), 0u) << "hidden hints stop listening";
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

}  // namespace
