/*
 * Copies the given steps into shared records and moves an index along them.
 */
#include "economic/economic_entry.hpp"

#include <cassert>

namespace economic {

EconomicEntry::EconomicEntry(std::span<const EconomicValue> steps) {
    _upgrades.reserve(steps.size());
    for (const EconomicValue& step : steps)
        _upgrades.push_back(std::make_shared<EconomicValue>(step));
}

const EconomicValue& EconomicEntry::CurrentValue() const {
    assert(!_upgrades.empty());
    return *_upgrades[static_cast<size_t>(_currentValue)];
}

bool EconomicEntry::Advance() {
    // An empty track also counts as at its maximum (0 >= -1), so its index stays at 0.
    if (IsMax()) return false;
    ++_currentValue;
    return true;
}

EconomicEntry EconomicEntry::Clone() const {
    EconomicEntry clone;
    clone._upgrades = _upgrades;
    return clone;
}

}  // namespace economic
