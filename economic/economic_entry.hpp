#pragma once

#include <memory>
#include <span>
#include <vector>

#include "economic/economic_value.hpp"
#include "platform/core/object.hpp"

namespace economic {

// One upgrade track: its steps in level order and the step in force. It is scene data of the
// game manager; the ledger and the upgrade buttons hold it through engine::Ref (hence an engine
// object), so a track whose owner died reads as absent instead of dangling.
//
// Steps are shared records: a clone lists the same records, so a tuned step shows in both.
// A track needs at least one step; an empty one is invalid scene data (the ledger refuses it)
// and its CurrentValue must not be read.
class EconomicEntry : public engine::Object {
public:
    using Step = std::shared_ptr<EconomicValue>;

    EconomicEntry() = default;
    explicit EconomicEntry(std::span<const EconomicValue> steps);
    EconomicEntry(std::initializer_list<EconomicValue> steps)
        : EconomicEntry(std::span<const EconomicValue>(steps.begin(), steps.size())) {}

    const std::vector<Step>& Upgrades() const { return _upgrades; }
    bool Empty() const { return _upgrades.empty(); }

    // Counted from 1, as the player sees it.
    int CurrentLevel() const { return _currentValue + 1; }
    // The step in force. Precondition: the track has steps.
    const EconomicValue& CurrentValue() const;

    // The step one level up; absent at the last step.
    const EconomicValue* NextValue() const {
        return IsMax() ? nullptr : _upgrades[static_cast<size_t>(_currentValue) + 1].get();
    }

    bool IsMax() const { return _currentValue >= static_cast<int>(_upgrades.size()) - 1; }

    // One step forward. At the last step it does nothing and returns false: there is no step
    // past it to read.
    bool Advance();

    // A new track at level 1 listing the same step records, whatever this track's level.
    EconomicEntry Clone() const;

private:
    std::vector<Step> _upgrades;
    int _currentValue = 0;  // index of the step in force
};

}  // namespace economic
