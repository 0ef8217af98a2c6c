/*
 * Keeps balances by object id and tracks by type in separate tables, which meet only in a
 * purchase. TryUpgrade finds the track, checks the balance and pays through ChangeCashValue, the
 * one place that adds to a balance, so paying also repaints the buttons and raises OnCashChanged.
 * RegisterCash has to come before a key can be credited or charged, while Register needs no
 * balance. Lookups by type go through Find, which turns a dead reference into null.
 */
#include "economic/economic_manager.hpp"

#include "economic/upgrade_button.hpp"
#include "utils/counter_type.hpp"

namespace economic {

void EconomicManager::RegisterCash(const engine::Object& obj) {
    _cashValues[obj.Id()] = 0;
}

std::optional<double> EconomicManager::GetCashValue(const engine::Object& key) const {
    const auto it = _cashValues.find(key.Id());
    if (it == _cashValues.end()) return std::nullopt;
    return it->second;
}

std::optional<double> EconomicManager::ChangeCashValue(const engine::Object& key, double value) {
    const auto it = _cashValues.find(key.Id());
    if (it == _cashValues.end()) return std::nullopt;
    it->second += value;
    // Copied before the repaints and the event: code they run may change this balance again, or
    // forget the key and so invalidate the iterator.
    const double balance = it->second;
    // By index: stays valid should a repaint register a button.
    for (size_t i = 0; i < _upgradeButtons.size(); ++i) {
        // A dead button is skipped but stays listed until Forget gets its key.
        if (UpgradeButton* button = _upgradeButtons[i].button.Get()) button->Repaint();
    }
    OnCashChanged.Raise();
    return balance;
}

EconomicManager::RegisterResult EconomicManager::Register(const engine::Object& key, int type,
                                                          EconomicEntry& entry,
                                                          UpgradeButton* upgradeButton,
                                                          std::function<void()> callback) {
    if (Find(type)) return RegisterResult::DuplicateType;
    if (entry.Empty()) return RegisterResult::EmptyTrack;
    // May replace the record of a track that has died, key included, so a later Forget by the
    // former owner leaves the new track alone.
    _economicEntries[type] = {engine::Ref<EconomicEntry>(entry), key.Id()};
    if (upgradeButton) {
        upgradeButton->Link(key, entry, static_cast<utils::CounterType>(type), std::move(callback));
        _upgradeButtons.push_back({engine::Ref<UpgradeButton>(upgradeButton), key.Id()});
    }
    return RegisterResult::Registered;
}

void EconomicManager::Forget(const engine::Object& key) {
    const engine::ObjectId id = key.Id();
    _cashValues.erase(id);
    std::erase_if(_economicEntries, [id](const auto& pair) { return pair.second.key == id; });
    std::erase_if(_upgradeButtons, [id](const ListedButton& listed) { return listed.key == id; });
}

EconomicEntry* EconomicManager::Find(int type) const {
    const auto it = _economicEntries.find(type);
    return it == _economicEntries.end() ? nullptr : it->second.entry.Get();
}

int EconomicManager::GetCurrentLevel(int type) const {
    const EconomicEntry* entry = Find(type);
    return entry ? entry->CurrentLevel() : -1;
}

float EconomicManager::GetCurrentCost(int type) const {
    const EconomicEntry* entry = Find(type);
    return entry ? entry->CurrentValue().Cost : -1.0f;
}

float EconomicManager::GetCurrentValue(int type) const {
    const EconomicEntry* entry = Find(type);
    return entry ? entry->CurrentValue().Value : -1.0f;
}

bool EconomicManager::TryUpgrade(const engine::Object& key, int type) {
    EconomicEntry* entry = Find(type);
    const std::optional<double> balance = GetCashValue(key);
    if (!entry || !balance || entry->IsMax()) return false;
    const float cost = entry->CurrentValue().Cost;
    // An exact match is enough: with balance 10 and Cost 10 the purchase goes through and leaves
    // 0.
    if (cost > *balance) return false;
    ChangeCashValue(key, -cost);
    entry->Advance();
    return true;
}

}  // namespace economic
