#pragma once
// A started scene with the interface hub, the two price labels and two upgrade buttons, and a
// plain engine object that owns the balance.

#include <gtest/gtest.h>

#include <array>

#include "economic/economic_manager.hpp"
#include "economic/upgrade_button.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/game_ui.hpp"

namespace test {

class EconomyFixture : public ::testing::Test {
protected:
    EconomyFixture() {
        hub = &scene.CreateObject("hub").AddComponent<ui::GameUI>();
        for (int i = 0; i < 2; ++i) {
            auto& label =
                scene.CreateObject("price", &hub->Owner()).AddComponent<engine::TextLabel>();
            hub->_counters.push_back({static_cast<ui::CounterType>(i), label});
            prices[i] = &label;
            buttons[i] = &scene.CreateObject("upgrade").AddComponent<economic::UpgradeButton>();
        }
        scene.Start();
        ledger = &economic::EconomicManager::Instance();
        ledger->RegisterCash(key);
    }

    // Registers a track under type i with button i.
    void RegisterWithButton(int i, economic::EconomicEntry& track) {
        ASSERT_EQ(ledger->Register(key, i, track, buttons[i], nullptr),
                  economic::EconomicManager::RegisterResult::Registered);
    }
    double Balance() const { return ledger->GetCashValue(key).value_or(-999); }
    bool Usable(int i) const { return buttons[i]->_targetButton->Interactable(); }
    const std::string& Price(int i) const { return prices[i]->Text(); }

    engine::Scene scene;
    engine::Object key;
    ui::GameUI* hub = nullptr;
    std::array<engine::TextLabel*, 2> prices{};
    std::array<economic::UpgradeButton*, 2> buttons{};
    economic::EconomicManager* ledger = nullptr;
};

}  // namespace test
