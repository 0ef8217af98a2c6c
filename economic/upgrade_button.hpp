#pragma once

#include <functional>

#include "economic/economic_entry.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/button.hpp"
#include "utils/counter_type.hpp"

namespace economic {

// Buys the next step of one upgrade track. Needs an interface button on its object (one is
// added at creation when the object has none); the ledger's Register links it to its track.
// Linked, it keeps its price counter and usable state up to date: the price followed by "$",
// usable while the balance covers it; at the last step "MAX" and unusable for good.
class UpgradeButton : public engine::ComponentOf<UpgradeButton> {
public:
    // The button that is clicked and made usable or not; empty means the one on this object.
    engine::Ref<engine::Button> _targetButton;

    // After a purchase, once onClick has run.
    engine::Event<> OnBought;

    // Stores what the button pays with, buys and paints, then repaints. onClick may be absent.
    void Link(const engine::Object& cashKey, EconomicEntry& economic,
              utils::CounterType counterType, std::function<void()> onClick);
    bool IsLinked() const { return static_cast<bool>(_entry); }

    // Brings the price counter and the usable state up to date. Does nothing while unlinked.
    void Repaint();
    // The purchase, bound to the button's click: pays the price from the ledger (which
    // repaints every button while the old step is in force), advances the track, repaints,
    // then runs onClick. Does nothing when the balance is below the price, the price is 0, or
    // the track is at its last step.
    void Click();

    void OnCreate() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    engine::Button* TargetButton();

    engine::Ref<EconomicEntry> _entry;  // not owned
    std::function<void()> _onClick;     // may be absent
    utils::CounterType _counter = utils::CounterType::MaxWarriorsCost;
    engine::Ref<const engine::Object> _cashKey;  // owner of the balance that pays
};

}  // namespace economic
