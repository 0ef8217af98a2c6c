/*
 * Sells the steps of one upgrade track and keeps the button's look in line with the balance. Link
 * stores the track and the key of the paying balance, and Repaint derives the price text and
 * usable state from them. Click checks the balance itself, then charges, advances and repaints.
 * Link and OnCreate may come in either order, since both end in Repaint.
 */
#include "economic/upgrade_button.hpp"

#include <optional>

#include "economic/economic_manager.hpp"
#include "utils/counter_board.hpp"

namespace economic {
namespace {
constexpr const char* PRICE_FORMAT = "{0:#}$";
constexpr const char* MAX_TEXT = "MAX";
}  // namespace

void UpgradeButton::OnCreate() {
    engine::Button* button = TargetButton();
    if (!button) {
        button = &Owner().AddComponent<engine::Button>();
        _targetButton.Reset(button);
    }
    button->AddListener(this, &UpgradeButton::Click);
    // Linked before this hook ran (the game manager came first in scene order): the usable
    // state could not be set then.
    Repaint();
}

void UpgradeButton::RemapRefs(const engine::CloneMap& map) {
    _targetButton.Remap(map);
}

engine::Button* UpgradeButton::TargetButton() {
    // Looked up on demand because Repaint can run from Link before OnCreate has found or added the
    // button.
    if (!_targetButton) _targetButton.Reset(GetComponent<engine::Button>());
    return _targetButton.Get();
}

void UpgradeButton::Link(const engine::Object& cashKey, EconomicEntry& economic,
                         utils::CounterType counterType, std::function<void()> onClick) {
    _cashKey.Reset(&cashKey);
    _entry.Reset(&economic);
    _counter = counterType;
    _onClick = std::move(onClick);
    Repaint();
}

void UpgradeButton::Repaint() {
    const EconomicEntry* entry = _entry.Get();
    if (!entry) return;
    utils::CounterBoard* board = utils::CounterBoard::Instance();
    // Stays false at the last step, and also when the key is gone or the ledger has no balance for
    // it.
    bool usable = false;
    if (!entry->IsMax()) {
        const float cost = entry->CurrentValue().Cost;
        if (board) board->RepaintCounter(_counter, cost, PRICE_FORMAT, true);
        const engine::Object* key = _cashKey.Get();
        const std::optional<double> balance =
            key ? EconomicManager::Instance().GetCashValue(*key) : std::nullopt;
        usable = balance && *balance >= cost;
    } else if (board) {
        board->RepaintCounter(_counter, -1, MAX_TEXT, true);
    }
    if (engine::Button* button = TargetButton()) button->SetInteractable(usable);
}

void UpgradeButton::Click() {
    EconomicEntry* entry = _entry.Get();
    const engine::Object* key = _cashKey.Get();
    // At the last step the button is unusable; a direct call must not charge for a step that
    // does not exist.
    if (!entry || !key || entry->IsMax()) return;
    EconomicManager& ledger = EconomicManager::Instance();
    const std::optional<double> balance = ledger.GetCashValue(*key);
    // Copied before Advance, after which CurrentValue would give the following step's price. With
    // a balance of 120 and a cost of 50, 70 remains; if the new step's Cost is 80, the Repaint
    // below disables the button.
    const float cost = entry->CurrentValue().Cost;
    if (!balance || *balance < cost || cost == 0) return;
    ledger.ChangeCashValue(*key, -cost);
    entry->Advance();
    Repaint();
    if (_onClick) _onClick();
    OnBought.Raise();
}

}  // namespace economic
