/*
 * Drives the reward displays of ui::GameUI with hand-stepped time: coins flying to the cash icon,
 * the counter that follows them, the full-crowd marker, the popup and the profit texts. The
 * Rewards fixture wires a hub in code and starts the scene; a test then calls a display method,
 * runs the scene and looks at the hub's children, labels and tweens. Flights, profit texts and
 * timed popups are listed in the static GameUI::Sequences, which GameUI::Clean completes early.
 * That list outlives a scene, so the fixture empties it before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/game_ui.hpp"
#include "ui/on_enable_scale.hpp"
#include "ui/profit_text.hpp"
#include "ui/rotate_animation_gui.hpp"

namespace {

using engine::SceneObject;
using ui::GameUI;

// A main camera looking down +z, a canvas at the reference resolution and a hub at the middle
// of the screen with every reward display wired: a cash icon, the flying-icon and profit-text
// templates, the marker 100 units over the crowd and the popup with its parts; from 2 to 20
// flying icons, one for each 50 of cash, arriving a second after the last appears.
class Rewards : public ::testing::Test {
protected:
    Rewards() {
        GameUI::Sequences.clear();
        auto& cameraObject = scene.CreateObject("camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetMain(true);

        SceneObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::InterfaceRect>();
        SceneObject& hubObject = scene.CreateObject("hub", &canvas);
        hubObject.AddComponent<engine::InterfaceRect>().SetAnchoredPosition({0, 0});  // mid-screen
        hub = &hubObject.AddComponent<GameUI>();
        hub->_requiredTweens = 200;
        hub->_requiredSequences = 50;
        hub->_maxOffset = 100;
        hub->_minBucks = 2;
        hub->_maxBucks = 20;
        hub->_bucksDivider = 50;
        hub->_bucksAnimTime = 1;

        bucks = &scene.CreateObject("bucks", &hubObject);
        // The icon is the target of the flying coins. It sits well away from the middle of the
        // screen, so the coins have a distance to cover.
        bucks->AddComponent<engine::InterfaceRect>().SetAnchoredPosition({300, 800});
        hub->_bucksIcon = bucks;

        SceneObject& coin = scene.CreateTemplate("coin");
        coin.AddComponent<engine::InterfaceRect>();
        coin.AddComponent<engine::InterfaceImage>();
        // Half size lets a test see a coin grow on its way, as its scale rises above 0.5.
        coin.GetTransform().SetLocalScale(glm::vec3(0.5f));
        // A flight turns its coins on one by one, so they have to start hidden.
        coin.SetActive(false);
        hub->_bucksTemplate = coin;

        SceneObject& profit = scene.CreateTemplate("profit");
        profit.AddComponent<engine::InterfaceRect>();
        auto& group = profit.AddComponent<engine::FadeGroup>();
        group.SetAlpha(0);
        SceneObject& label = scene.CreateObject("label", &profit);
        auto& text = profit.AddComponent<ui::ProfitText>();
        text._rect = &label.AddComponent<engine::InterfaceRect>();
        text._text = &label.AddComponent<engine::TextLabel>();
        text._canvasGroup = group;
        hub->_profitText = text;

        SceneObject& marker = scene.CreateObject("max", &hubObject);
        hub->_max = &marker.AddComponent<engine::InterfaceRect>();
        marker.AddComponent<ui::OnEnableScale>();
        // Hidden at first, so that the first ShowMax enables the object and with it the
        // OnEnableScale effect.
        marker.SetActive(false);

        SceneObject& popupObject = scene.CreateObject("popup", &hubObject);
        popupObject.AddComponent<engine::InterfaceRect>();
        popup = &popupObject.AddComponent<engine::FadeGroup>();
        // Both flags start off so that the tests can tell who turns them on: a timed popup leaves
        // them alone, one with a button sets both.
        popup->SetInteractable(false);
        popup->SetBlocksInput(false);
        hub->_popup = popup;
        hub->_popupTint = &popupObject.AddComponent<engine::InterfaceImage>();
        SceneObject& message = scene.CreateObject("message", &popupObject);
        hub->_popupText = &message.AddComponent<engine::TextLabel>();
        SceneObject& icon = scene.CreateObject("icon", &popupObject);
        hub->_popupIcon = &icon.AddComponent<engine::InterfaceImage>();
        SceneObject& button = scene.CreateObject("button", &popupObject);
        button.AddComponent<engine::InterfaceRect>();
        hub->_popupButton = &button.AddComponent<engine::Button>();
        // Stands for a listener wired in the scene. It must keep firing when a popup replaces its
        // own click action, so the log is expected to begin with it.
        hub->_popupButton->AddPersistentListener([this] { log.push_back("scene"); });
        for (const char* name : {"rays", "glow"}) {
            SceneObject& o = scene.CreateObject(name, &popupObject);
            auto& rotate = o.AddComponent<ui::RotateAnimationGUI>();
            rotate._speed = 90;
            // A popup that is given these switches them on and starts them; they must be off again
            // once it ends or is replaced.
            o.SetActive(false);
            rotations.push_back(&rotate);
        }
        popupObject.SetActive(false);
        scene.Start();
    }
    // The members are destroyed after this body, so the list is emptied while the scene and its
    // tweens still exist.
    ~Rewards() override { GameUI::Sequences.clear(); }

    void Run(float seconds, float dt = 0.01f) {
        // The 1e-4 margin keeps rounding in the sum from adding a step: Run(0.3f) takes 30 steps
        // of 0.01 s, not 31.
        for (float t = 0; t < seconds - 1e-4f; t += dt) scene.Step(dt);
    }
    // The live flying icons, in creation order.
    std::vector<SceneObject*> Coins() const {
        // Destruction is carried out by a later step, so a coin marked for it is still a child of
        // the hub. Leaving such coins out makes them count as gone at once. The returned pointers
        // must not be used after the step that removes their coins.
        std::vector<SceneObject*> out;
        for (engine::Transform* child : hub->GetTransform().Children()) {
            SceneObject& o = child->Owner();
            if (o.Name() == "coin" && !o.IsDestroyPending()) out.push_back(&o);
        }
        return out;
    }
    std::vector<ui::ProfitText*> ProfitTexts() const {
        std::vector<ui::ProfitText*> out;
        for (engine::Transform* child : hub->GetTransform().Children()) {
            SceneObject& o = child->Owner();
            if (auto* text = o.GetComponent<ui::ProfitText>(); text && !o.IsDestroyPending())
                out.push_back(text);
        }
        return out;
    }
    // Where a world point lands in the hub's space: the screen point less the screen's middle.
    glm::vec2 OnHub(glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreen(world);
        // Holds only while the hub stays at the middle of a 1080 by 1920 screen, whose halves are
        // subtracted here.
        return {screen.x - 540, screen.y - 960};
    }
    static glm::vec2 Anchored(const SceneObject* o) {
        return o->GetComponent<engine::InterfaceRect>()->AnchoredPosition();
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    GameUI* hub = nullptr;
    SceneObject* bucks = nullptr;
    engine::FadeGroup* popup = nullptr;
    std::vector<ui::RotateAnimationGUI*> rotations;
    std::vector<std::string> log;
};

// ---- cash flight ------------------------------------------------------------------------------

TEST_F(Rewards, CoinCountFollowsTheRewardWithinItsBounds) {
    struct Case {
        float value;
        size_t coins;
    };
    // The count is the value divided by 50, rounded up and kept between 2 and 20: 101 / 50 = 2.02
    // gives 3, 151 / 50 = 3.02 gives 4, 0 is raised to 2 and 1e6 is cut to 20.
    const Case cases[] = {{0, 2},   {50, 2},  {100, 2},  {101, 3},   {125, 3},
                          {150, 3}, {151, 4}, {999, 20}, {1000, 20}, {1e6f, 20}};
    for (const Case& c : cases) {
        hub->BucksAnimation(c.value, glm::vec3(0, 0, 10));
        EXPECT_EQ(Coins().size(), c.coins) << c.value;
        // Clean ends the flight and marks its coins, and the step then removes them, so the next
        // case counts only its own.
        GameUI::Clean();
        scene.Step(0.01f);
        ASSERT_TRUE(Coins().empty());
    }
}

TEST_F(Rewards, CoinsStartTogetherFiftyUnitsAboveTheWorldPointAndAppearOneByOne) {
    const glm::vec3 death{1.5f, -2, 12};
    hub->BucksAnimation(125, death);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 3u);
    const glm::vec2 expected = OnHub(death) + glm::vec2(0, 50);
    for (const SceneObject* coin : coins) {
        EXPECT_NEAR(Anchored(coin).x, expected.x, 1e-3f);
        EXPECT_NEAR(Anchored(coin).y, expected.y, 1e-3f);
        EXPECT_FALSE(coin->IsActiveSelf());
    }
    // At 0.005 s only the first coin is due; by 0.025 s, after the next step, the third is out as
    // well.
    scene.Step(0.005f);
    EXPECT_TRUE(coins[0]->IsActiveSelf());
    EXPECT_FALSE(coins[1]->IsActiveSelf());
    scene.Step(0.02f);
    EXPECT_TRUE(coins[1]->IsActiveSelf());
    EXPECT_TRUE(coins[2]->IsActiveSelf());
}

TEST_F(Rewards, CoinsWithoutAWorldPointSpreadAroundTheHubsOrigin) {
    for (float radius : {0.0f, 30.0f}) {
        // With a radius of 0 the coins must sit on the origin itself. With 30 their places are
        // random, so only the distance can be checked. A value of 1000 gives the full 20 coins.
        hub->_bucksRadius = radius;
        hub->BucksAnimation(1000, std::nullopt);
        for (const SceneObject* coin : Coins())
            EXPECT_LE(glm::length(coin->GetTransform().LocalPosition()), radius + 1e-4f);
        GameUI::Clean();
        scene.Step(0.01f);
    }
}

TEST_F(Rewards, CoinsFlyOnRealTimeToTheCashIconWhichPunchesAndThenTheyGo) {
    // At half speed, game time would reach only about 0.52 s by the time the coins are expected to
    // land, so landing on schedule shows that the flight ignores the time scale.
    scene.GetTime().SetTimeScale(0.5f);
    const glm::vec3 target = bucks->GetTransform().Position();
    hub->BucksAnimation(80, glm::vec3(0, 0, 10));
    const auto coins = Coins();
    const glm::vec3 start = coins[0]->GetTransform().Position();
    Run(0.51f);  // flight from 0.52 s to 1.02 s of real time
    EXPECT_EQ(coins[0]->GetTransform().Position(), start);
    // Now at 0.76 s, about halfway through the flight: the coins are nearer and larger, and the
    // icon has not been touched yet.
    Run(0.25f);
    const glm::vec3 mid = coins[0]->GetTransform().Position();
    EXPECT_LT(glm::length(mid - target), glm::length(start - target));
    EXPECT_GT(coins[0]->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(bucks->GetTransform().LocalScale(), glm::vec3(1));
    Run(0.28f);
    EXPECT_TRUE(Coins().empty());
    EXPECT_TRUE(GameUI::Sequences.empty());
    EXPECT_NE(bucks->GetTransform().LocalScale(), glm::vec3(1)) << "punched on arrival";
    Run(0.8f);
    EXPECT_EQ(bucks->GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(Rewards, PunchesOfOverlappingFlightsStartOverInsteadOfStacking) {
    hub->BucksAnimation(80, glm::vec3(0, 0, 10));
    Run(0.05f);
    // The second flight starts 0.05 s after the first, so its coins arrive while the icon is still
    // being punched. A punch that took the icon's momentary scale as its resting one would leave
    // it at a size other than 1.
    hub->BucksAnimation(80, glm::vec3(0, 0, 10));
    Run(2);
    EXPECT_EQ(bucks->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
}

TEST_F(Rewards, CleanDuringAFlightLandsTheCoinsAtOnceAndPunches) {
    hub->BucksAnimation(80, glm::vec3(0, 0, 10));
    scene.Step(0.1f);
    // Taken before Clean, because Coins() would leave out the coins that Clean marks. They can
    // still be read until the next step.
    const auto coins = Coins();
    GameUI::Clean();
    EXPECT_TRUE(GameUI::Sequences.empty());
    for (SceneObject* coin : coins) {
        EXPECT_TRUE(coin->IsDestroyPending());
        EXPECT_EQ(coin->GetTransform().Position(), bucks->GetTransform().Position());
    }
    // Clean completes the flight but leaves the punches it sets off running, so a step is needed
    // to see the icon change.
    scene.Step(0.1f);
    EXPECT_TRUE(Coins().empty());
    EXPECT_NE(bucks->GetTransform().LocalScale(), glm::vec3(1)) << "the punches run";
}

// A level cleared on a loss completes every tween with the steps inside sequences skipped:
// nothing the reward displays made may survive it, nor stay in the shared list.
TEST_F(Rewards, CompletingEverythingWithoutStepsLeavesNoCoinTextOrPopupBehind) {
    hub->BucksAnimation(500, glm::vec3(0, 0, 10));
    hub->CreateProfitText(glm::vec3(0, 0, 10), 25);
    hub->ShowPopup("Nice!", 2, std::nullopt, {rotations[0]});
    scene.Step(0.1f);
    // One entry for each display: the flight counts once for all its 10 coins (500 / 50), then the
    // profit text and the timed popup.
    ASSERT_EQ(GameUI::Sequences.size(), 3u);

    // Passing false skips the steps inside the sequences, so hiding and removing things cannot
    // depend on those steps being reached.
    scene.GetTweens().CompleteAll(false);
    EXPECT_TRUE(GameUI::Sequences.empty());
    scene.Step(0.01f);
    EXPECT_TRUE(Coins().empty());
    EXPECT_TRUE(ProfitTexts().empty());
    EXPECT_FALSE(popup->Owner().IsActiveSelf());
    EXPECT_FALSE(rotations[0]->IsPlaying());
}

// ---- cash counter -----------------------------------------------------------------------------

// A Money label on the hub, showing 100 before the kills of a test.
class CashCount : public Rewards {
protected:
    CashCount() {
        SceneObject& label = scene.CreateObject("money", &hub->Owner());
        money = &label.AddComponent<engine::TextLabel>();
        // The base constructor has already started the scene. The label can still join, because a
        // repaint goes through the list as it is at that moment.
        hub->_counters.push_back({ui::CounterType::Money, money});
        hub->RepaintCounter(ui::CounterType::Money, 100);
    }
    // A kill of `amount` at the ledger's new `balance`: two coins with the default divider.
    void Kill(double balance, float amount) {
        // The 15 only sets the number of coins, raised to the minimum of 2; the cash to be counted
        // comes from CashEarned.
        hub->BucksAnimation(15, glm::vec3(0, 0, 10), GameUI::CashEarned{balance, amount});
    }
    std::string Shown() const { return money->Text(); }

    engine::TextLabel* money = nullptr;
};

TEST_F(CashCount, TheCounterCountsUpAsEachKillsCoinsLandAndEndsAtTheBalance) {
    Kill(130, 30);
    EXPECT_EQ(Shown(), "100") << "the cash waits for its coins";
    Run(0.3f);
    Kill(160, 30);
    // At 1.04 s only the first kill has landed: 100 + 30 = 130. The second was made at 0.3 s,
    // lands at 1.32 s and is in by the next check at 1.34 s.
    Run(0.74f);  // the first kill's coins land at 1.02 s
    EXPECT_EQ(Shown(), "130");
    Run(0.3f);
    EXPECT_EQ(Shown(), "160");
    EXPECT_TRUE(Coins().empty());
}

// However a flight ends before its coins land, the counter ends at the balance.
TEST_F(CashCount, AFlightCutShortStillEndsAtTheBalance) {
    // The ways a flight can end other than by all its coins landing.
    enum class Cut { Clean, CompleteWithoutSteps, CoinsDestroyed, OneCoinLeft };
    struct Case {
        const char* name;
        Cut cut;
    };
    const Case kCases[] = {
        {"the interface sequences completed (a win's confetti)", Cut::Clean},
        {"every tween completed, steps skipped (a level cleared)", Cut::CompleteWithoutSteps},
        {"the coins destroyed before they land", Cut::CoinsDestroyed},
        {"one coin of each kill destroyed, the other landed", Cut::OneCoinLeft},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        hub->RepaintCounter(ui::CounterType::Money, 100);
        // Many kills at once, with shares that do not add up exactly in binary.
        for (int i = 1; i <= 7; ++i) Kill(100 + 0.1 * i, 0.1f);
        // Long enough for the coins to appear, but well before the first could land, so nothing
        // may have been counted yet.
        Run(0.2f);
        EXPECT_NEAR(hub->ShownCash(), 100, 1e-4);
        switch (c.cut) {
            case Cut::Clean:
                GameUI::Clean();
                break;
            case Cut::CompleteWithoutSteps:
                scene.GetTweens().CompleteAll(false);
                break;
            case Cut::CoinsDestroyed:
                for (SceneObject* coin : Coins()) scene.Destroy(*coin);
                // Losing the coins must not count their cash early. The balance is reached only
                // when the flight's own time has run out, which the longer run below allows for.
                scene.Step(0.01f);
                EXPECT_NEAR(hub->ShownCash(), 100, 1e-4);
                Run(1.1f);
                break;
            case Cut::OneCoinLeft: {
                const std::vector<SceneObject*> coins = Coins();
                // Coins come in creation order, two to a kill, so the odd indices are the second
                // coin of each kill.
                for (size_t i = 1; i < coins.size(); i += 2) scene.Destroy(*coins[i]);
                Run(1.1f);
                break;
            }
        }
        // Compared exactly on purpose: summing shares of 0.1 would drift in binary, so the counter
        // has to finish on the balance it was given and not on its own running sum.
        EXPECT_EQ(hub->ShownCash(), 100 + 0.1 * 7);
        scene.Step(0.01f);
        EXPECT_TRUE(Coins().empty());
        EXPECT_TRUE(GameUI::Sequences.empty());
    }
}

TEST_F(CashCount, APurchaseShowsTheNewBalanceAtOnceAndCoinsInTheAirAddNothing) {
    Kill(130, 30);
    Run(0.3f);
    hub->RepaintCounter(ui::CounterType::Money, 80);  // 50 spent of the true 130
    EXPECT_EQ(Shown(), "80");
    // The coins of the first kill land in this run. Had they still added their 30, the label would
    // read 110.
    Run(1);
    EXPECT_EQ(Shown(), "80");
    Kill(110, 30);  // a later kill counts up again
    Run(1.1f);
    EXPECT_EQ(Shown(), "110");
}

// ---- full-crowd marker ------------------------------------------------------------------------

TEST_F(Rewards, MarkerStaysASecondAfterTheLastCallAndRaisesTheEventEachTime) {
    int raised = 0;
    hub->OnMaxUnitCount.Add([&] { ++raised; });
    SceneObject& top = scene.CreateObject("top");
    top.GetTransform().SetPosition({2, 1, 10});
    SceneObject& marker = hub->_max->Owner();

    hub->ShowMax(top.GetTransform());
    EXPECT_TRUE(hub->IsMaxShown());
    // Only the height follows the warrior: x stays 0 although the target stands at x = 2. The 100
    // is the hub's _maxOffset.
    EXPECT_EQ(hub->_max->AnchoredPosition(),
              glm::vec2(0, OnHub({2, 1 + GameUI::kOverHead, 10}).y + 100))
        << "just over the warrior's helmet";
    Run(0.5f, 0.05f);
    EXPECT_EQ(marker.GetTransform().LocalScale(), glm::vec3(1));
    hub->ShowMax(top.GetTransform());
    EXPECT_EQ(marker.GetTransform().LocalScale(), glm::vec3(0)) << "its show effect restarted";
    // Reaches 1.45 s, past the end of the first call's second at 1 s but short of the end of the
    // second call's at 1.5 s. The next run crosses that.
    Run(0.95f, 0.05f);
    EXPECT_TRUE(hub->IsMaxShown()) << "the first timer is gone";
    Run(0.1f, 0.05f);
    EXPECT_FALSE(hub->IsMaxShown());
    EXPECT_EQ(raised, 2);
}

// ---- popup ------------------------------------------------------------------------------------

TEST_F(Rewards, TimedPopupPopsInStaysFadesAndHidesOnRealTime) {
    // At half speed a popup on game time would miss the moments below, which are in real seconds.
    scene.GetTime().SetTimeScale(0.5f);
    hub->ShowPopup("Level up", 1, engine::PictureId::Star, {rotations[0], rotations[1]});
    EXPECT_EQ(hub->_popupText->Text(), "Level up");
    EXPECT_TRUE(popup->Owner().IsActiveSelf());
    EXPECT_TRUE(hub->_popupIcon->Owner().IsActiveSelf());
    EXPECT_EQ(hub->_popupIcon->Picture(), engine::PictureId::Star);
    EXPECT_FALSE(hub->_popupButton->Owner().IsActiveSelf());
    EXPECT_FALSE(hub->_popupTint->Enabled());
    EXPECT_FALSE(popup->Interactable()) << "left as it was";
    for (const auto* rotate : rotations) EXPECT_TRUE(rotate->IsPlaying());

    struct Moment {
        float at;  // real seconds
        float scale;
        float alpha;
    };
    // The popup grows to 1.2 by 0.2 s, settles at 1 by 0.4 s, stays for the requested second until
    // 1.4 s and then fades. By 1.92 s it is gone.
    const Moment moments[] = {{0.2f, 1.2f, 1}, {0.4f, 1, 1}, {1.4f, 1, 1}, {1.92f, 1, 0}};
    float now = 0;
    for (const Moment& m : moments) {
        Run(m.at - now);
        now = m.at;
        EXPECT_NEAR(popup->GetTransform().LocalScale().x, m.scale, 1e-3f) << m.at;
        EXPECT_NEAR(popup->Alpha(), m.alpha, 1e-3f) << m.at;
    }
    EXPECT_FALSE(popup->Owner().IsActiveSelf());
    for (const auto* rotate : rotations) EXPECT_FALSE(rotate->IsPlaying());
    EXPECT_TRUE(GameUI::Sequences.empty());
}

TEST_F(Rewards, ReplacedTimedPopupNeverRunsItsLastStepAndItsAnimationsStop) {
    hub->ShowPopup("First", 1, engine::PictureId::Star, {rotations[0]});
    Run(0.5f);
    // Replaces the first popup in the middle of its stay. Its rotations must stop here, because
    // the last step that would have stopped them no longer runs.
    hub->ShowPopup("Second", 0.1f, std::nullopt, {rotations[1]});
    EXPECT_FALSE(rotations[0]->IsPlaying());
    EXPECT_FALSE(rotations[0]->Owner().IsActiveSelf());
    EXPECT_TRUE(rotations[1]->IsPlaying());
    EXPECT_FALSE(hub->_popupIcon->Owner().IsActiveSelf());
    EXPECT_EQ(GameUI::Sequences.size(), 1u);
    Run(1.05f);
    EXPECT_FALSE(popup->Owner().IsActiveSelf());
    EXPECT_FALSE(rotations[1]->IsPlaying());

    hub->ShowPopup("Stay", 0, std::nullopt, {}, [this] { log.push_back("ok"); });
    // The first popup would have ended about 1.92 s after it was shown. This run covers 1.55 s to
    // 3.05 s, so a leftover last step would hide the popup that is meant to stay.
    Run(1.5f);  // past the first popup's end, had it lived
    EXPECT_TRUE(popup->Owner().IsActiveSelf());
    EXPECT_EQ(popup->Alpha(), 1.0f);
}

TEST_F(Rewards, PopupWithAButtonFadesInStaysAndClicksOnlyTheLatestAction) {
    hub->ShowPopup("Continue?", 0, std::nullopt, {}, [this] { log.push_back("first"); });
    // Shown over the first without a click, so the first action must be dropped and not added to.
    hub->ShowPopup("Continue?", 0, std::nullopt, {}, [this] { log.push_back("second"); });
    EXPECT_TRUE(hub->_popupButton->Owner().IsActiveSelf());
    EXPECT_TRUE(hub->_popupTint->Enabled());
    EXPECT_TRUE(popup->Interactable());
    EXPECT_TRUE(popup->BlocksInput());
    EXPECT_TRUE(GameUI::Sequences.empty()) << "game time, unlisted";
    // Caught partway through the fade-in, so the alpha is strictly between 0 and 1.
    scene.Step(0.25f);
    EXPECT_GT(popup->Alpha(), 0.0f);
    EXPECT_LT(popup->Alpha(), 1.0f);
    Run(5, 0.25f);
    EXPECT_TRUE(popup->Owner().IsActiveSelf());
    EXPECT_EQ(popup->Alpha(), 1.0f);
    EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1));

    EXPECT_TRUE(hub->_popupButton->Click());
    // The scene's listener runs first, then the latest action, once each.
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "second"}));
}

// ---- profit text ------------------------------------------------------------------------------

TEST(ProfitTextFormat, AmountsReadAsWrittenWithoutASuffix) {
    struct Case {
        float value;
        const char* text;
    };
    // Unlike the money counter, which shortens 1500 to 1.5k, the amount is written out. Only a
    // large value such as 1e7 turns to exponent form; 999999 stays plain.
    const Case cases[] = {{1500, "1500"}, {12.5f, "12.5"},    {0, "0"},       {0.1f, "0.1"},
                          {-3, "-3"},     {999999, "999999"}, {1e7f, "1E+07"}};
    for (const Case& c : cases) EXPECT_EQ(ui::ProfitText::FormatAmount(c.value), c.text);
}

TEST_F(Rewards, ProfitTextShowsAtTheWorldPointRisesFadesAndGoes) {
    const glm::vec3 at{-1, 2, 10};
    hub->CreateProfitText(at, 1500);
    hub->CreateProfitText(at, 12.5f);
    const auto texts = ProfitTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->_text->Text(), "+$1500");
    EXPECT_EQ(texts[1]->_text->Text(), "+$12.5");
    const glm::vec2 point = OnHub(at);
    EXPECT_NEAR(texts[0]->_rect->AnchoredPosition().x, point.x, 1e-3f);
    EXPECT_NEAR(texts[0]->_rect->AnchoredPosition().y, point.y, 1e-3f);
    // Two kills at one place at once: the second amount starts a step over the first.
    EXPECT_NEAR(texts[1]->_rect->AnchoredPosition().x, point.x, 1e-3f);
    // The margin of 20 asks for a clear step, enough to keep two amounts from covering each other.
    EXPECT_GT(texts[1]->_rect->AnchoredPosition().y, point.y + 20);
    const float startY = texts[0]->_rect->GetTransform().Position().y;

    // Follows one text through its life of about a second: fully visible at 0.3 s, almost faded
    // and over 90 units higher at 0.95 s, removed by 1.01 s.
    Run(0.3f);
    EXPECT_NEAR(texts[0]->_canvasGroup->Alpha(), 1, 1e-3f);
    Run(0.65f);
    EXPECT_LT(texts[0]->_canvasGroup->Alpha(), 0.1f);
    EXPECT_GT(texts[0]->_rect->GetTransform().Position().y, startY + 90);
    Run(0.06f);
    EXPECT_TRUE(ProfitTexts().empty());
    EXPECT_TRUE(GameUI::Sequences.empty());
    // With no text left near the kill, the raised start must not carry over to this one.
    hub->CreateProfitText(at, 5);
    EXPECT_NEAR(ProfitTexts()[0]->_rect->AnchoredPosition().y, point.y, 1e-3f)
        << "once the earlier ones have risen away, a text starts at its kill again";
}

}  // namespace
