/*
 * Tests the upgrade button together with the ledger: the price label, the usable state and what a
 * click does. Registering a track links the button; after that, balance changes and purchases made
 * through either button refresh what is shown. Clicks are made in two ways, on the upgrade button
 * itself, which skips the usable state, and once on the interface button it is wired to. The last
 * test covers linking during start-up, before the button's own creation hook has run.
 */
#include <gtest/gtest.h>

#include "economy_fixture.hpp"

namespace {

using economic::EconomicEntry;
using economic::EconomicManager;
using economic::UpgradeButton;

class Upgrade : public test::EconomyFixture {};

TEST_F(Upgrade, PriceShowsWithDollarAndUsableFollowsTheBalance) {
    EconomicEntry track{{1, 20}, {2, 1500}, {3, 0}};
    RegisterWithButton(0, track);
    EXPECT_EQ(Price(0), "20$");

    const struct {
        float balance;
        bool usable;
    } cases[] = {{19.9f, false}, {20, true}, {21, true}, {-5, false}};
    for (const auto& c : cases) {
        // Without this reset the balances would add up across the cases: the second would be near
        // 39.9 instead of 20 and would no longer test the exact price.
        ledger->RegisterCash(key);
        ledger->ChangeCashValue(key, c.balance);
        EXPECT_EQ(Usable(0), c.usable) << c.balance;
    }
}

TEST_F(Upgrade, PurchaseAtExactBalanceLeavesZeroAndRechecksTheOtherButton) {
    EconomicEntry a{{1, 20}, {2, 1500}, {3, 0}};
    EconomicEntry b{{1, 20}, {2, 0}};
    RegisterWithButton(0, a);
    RegisterWithButton(1, b);
    ledger->ChangeCashValue(key, 20);
    ASSERT_TRUE(Usable(0));
    ASSERT_TRUE(Usable(1));

    buttons[0]->Click();
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(a.CurrentLevel(), 2);
    // The label has moved on to the second step's cost of 1500, shortened to thousands.
    EXPECT_EQ(Price(0), "1.5k$");
    EXPECT_FALSE(Usable(0));
    // The purchase brought the shared balance from 20 to 0, which no longer covers this button's
    // price of 20.
    EXPECT_FALSE(Usable(1)) << "the other button re-checked its price";
    EXPECT_EQ(b.CurrentLevel(), 1);
}

TEST_F(Upgrade, BuyingTheStepBeforeTheLastShowsMaxForGood) {
    // The last step's cost of 40 is never shown: one purchase at 20 reaches that step, and the
    // label turns to MAX.
    EconomicEntry track{{1, 20}, {2, 40}};
    RegisterWithButton(0, track);
    ledger->ChangeCashValue(key, 20);
    buttons[0]->Click();
    EXPECT_EQ(Price(0), "MAX");
    EXPECT_FALSE(Usable(0));

    // 1000 would cover the 40, so the button stays unusable because of the track's end and not for
    // lack of money.
    ledger->ChangeCashValue(key, 1000);
    EXPECT_EQ(Price(0), "MAX");
    EXPECT_FALSE(Usable(0));
}

TEST_F(Upgrade, OneStepTrackShowsMaxFromTheLink) {
    EconomicEntry track{{5, 10}};
    // The balance is raised first, so that the unusable state cannot be put down to an empty
    // balance.
    ledger->ChangeCashValue(key, 100);
    RegisterWithButton(1, track);
    EXPECT_EQ(Price(1), "MAX");
    EXPECT_FALSE(Usable(1));
}

TEST_F(Upgrade, DirectClickAtTheLastStepChargesNothing) {
    EconomicEntry track{{5, 10}};
    RegisterWithButton(0, track);
    ledger->ChangeCashValue(key, 100);
    buttons[0]->Click();
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(track.CurrentLevel(), 1);
}

TEST_F(Upgrade, ZeroCostStepLooksUsableButCannotBeBought) {
    // A balance of 0 covers a price of 0, so the button looks usable, yet the click neither
    // advances the track nor runs the callback.
    EconomicEntry track{{1, 0}, {2, 10}};
    int calls = 0;
    ASSERT_EQ(ledger->Register(key, 0, track, buttons[0], [&] { ++calls; }),
              EconomicManager::RegisterResult::Registered);
    EXPECT_EQ(Price(0), "0$");
    EXPECT_TRUE(Usable(0));
    buttons[0]->Click();
    EXPECT_EQ(track.CurrentLevel(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Upgrade, ButtonClickBuysThenRunsTheCallbackOnce) {
    EconomicEntry track{{1, 30}, {2, 60}, {3, 0}};
    int calls = 0;
    int levelSeen = 0;
    ASSERT_EQ(ledger->Register(key, 0, track, buttons[0],
                               [&] {
                                   ++calls;
                                   levelSeen = ledger->GetCurrentLevel(0);
                               }),
              EconomicManager::RegisterResult::Registered);
    ledger->ChangeCashValue(key, 29);
    buttons[0]->Click();  // a stale usable state let a click through: nothing happens
    EXPECT_EQ(Balance(), 29);
    EXPECT_EQ(calls, 0);

    // The balance on screen is the callback's to paint; this one paints nothing.
    auto& money = scene.CreateObject("money", &hub->Owner()).AddComponent<engine::TextLabel>();
    hub->_counters.push_back({ui::CounterType::Money, money});

    ledger->ChangeCashValue(key, 1);
    // This click goes through the interface button, and 29 + 1 just covers the price of 30.
    EXPECT_TRUE(buttons[0]->_targetButton->Click()) << "the interface button is wired";
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(levelSeen, 2) << "the callback runs after the advance";
    EXPECT_EQ(money.Text(), "") << "only the callback paints the balance";
}

// Registers a track from its own creation hook, as the game manager does at start-up.
class Registrar : public engine::ComponentOf<Registrar> {
public:
    explicit Registrar(UpgradeButton* button) : button_(button) {}
    // The registration happens while the scene is starting, and since this object comes first in
    // the scene, the button is linked before its own hook has run.
    void OnCreate() override {
        EconomicManager& ledger = EconomicManager::Instance();
        ledger.RegisterCash(*this);
        ledger.ChangeCashValue(*this, 50);
        (void)ledger.Register(*this, 0, track_, button_, nullptr);
    }

private:
    UpgradeButton* button_;
    EconomicEntry track_{{1, 100}, {2, 0}};
};

TEST(UpgradeStartUp, LinkedBeforeItsOwnCreationHookStillGetsItsUsableState) {
    engine::Scene scene;
    auto& registrarObject = scene.CreateObject("manager");  // earlier in scene order
    auto& button = scene.CreateObject("upgrade").AddComponent<UpgradeButton>();
    registrarObject.AddComponent<Registrar>(&button);
    scene.Start();
    // This has to hold before the next line reads through it. The scene gave the object no
    // interface button of its own.
    ASSERT_TRUE(button._targetButton) << "an interface button was added";
    EXPECT_FALSE(button._targetButton->Interactable()) << "50 does not cover 100";
}

}  // namespace
