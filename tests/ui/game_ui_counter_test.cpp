#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/game_ui.hpp"

namespace {

using engine::TextLabel;
using ui::CounterType;
using ui::GameUI;

// A started scene with a hub and three labels: two money counters and one price counter.
class CounterFixture : public ::testing::Test {
protected:
    CounterFixture() {
        hub = &scene.CreateObject("hub").AddComponent<GameUI>();
        money1 = &AddLabel(CounterType::Money);
        money2 = &AddLabel(CounterType::Money);
        price = &AddLabel(CounterType::MaxWarriorsCost);
        scene.Start();
    }

    TextLabel& AddLabel(CounterType type) {
        auto& label = scene.CreateObject("label", &hub->Owner()).AddComponent<TextLabel>();
        label.SetText("old");
        hub->_counters.push_back({type, label});
        return label;
    }

    engine::Scene scene;
    GameUI* hub = nullptr;
    TextLabel* money1 = nullptr;
    TextLabel* money2 = nullptr;
    TextLabel* price = nullptr;
};

TEST_F(CounterFixture, HubRegistersItselfOnCreation) {
    EXPECT_EQ(GameUI::Instance(), hub);
}

TEST_F(CounterFixture, EveryLabelOfTheTypeChangesAndNoOther) {
    hub->RepaintCounter(CounterType::Money, 2500);
    EXPECT_EQ(money1->Text(), "2.5k");
    EXPECT_EQ(money2->Text(), "2.5k");
    EXPECT_EQ(price->Text(), "old");

    hub->RepaintCounter(CounterType::SpawnCount, 7, "{0}/sec");  // no label of that type
    EXPECT_EQ(money1->Text(), "2.5k");
    EXPECT_EQ(price->Text(), "old");
}

TEST_F(CounterFixture, FormatTable) {
    struct Case {
        const char* format;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {"", 2500, "2.5k"},
        {"", 250, "250"},
        {"", -1, "-1"},  // no format: a negative value is written as a number
        {"{0} lvl", 3, "3 lvl"},
        {"{0:#}$", 20, "20$"},
        {"{0:#}$", 1500, "1.5k$"},
        {"{0:#}$", 0, "0$"},  // only values below 0 show the format itself
        {"MAX", -1, "MAX"},
        {"{0:#}$", -0.5f, "{0:#}$"},
        // The placeholder receives text, so its two-decimal specifier does nothing.
        {"{0:#,##0.00}/sec", 0.5f, "0/sec"},
    };
    for (const Case& c : cases) {
        hub->RepaintCounter(CounterType::Money, c.value, c.format, true);
        EXPECT_EQ(money1->Text(), c.text) << '"' << c.format << "\" " << c.value;
        EXPECT_EQ(money2->Text(), c.text) << '"' << c.format << "\" " << c.value;
    }
}

// Rates keep their fraction: fixed point, two decimals, thousands grouped.
TEST_F(CounterFixture, FixedFormatTable) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.5f, "0.50/sec"},       {1.5f, "1.50/sec"},     {0, "0.00/sec"},
        {2.0f / 3, "0.67/sec"},   {1500, "1,500.00/sec"}, {1234567.5f, "1,234,567.50/sec"},
        {-1, "{0:#,##0.00}/sec"},  // below 0 the format itself, as for every counter
    };
    for (const Case& c : cases) {
        hub->RepaintCounterFixed(CounterType::Money, c.value, 2, "{0:#,##0.00}/sec");
        EXPECT_EQ(money1->Text(), c.text) << c.value;
        EXPECT_EQ(money2->Text(), c.text) << c.value;
    }
    EXPECT_EQ(price->Text(), "old");
}

TEST_F(CounterFixture, DestroyedLabelIsSkipped) {
    scene.Destroy(money1->Owner());
    scene.Step(0.01f);
    hub->RepaintCounter(CounterType::Money, 42);
    EXPECT_EQ(money2->Text(), "42");
}

}  // namespace
