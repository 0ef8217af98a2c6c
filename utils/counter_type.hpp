#pragma once

#include <cstdint>

namespace utils {

// The on-screen counters, as the interface hub paints them and the layers below it name them. 0 and
// 1 are the price counters of the upgrade tracks and carry the track's economic::EconomicType
// number: the ledger hands that number to a track's button as its counter, so those two values are
// fixed.
enum class CounterType : std::int32_t {
    MaxWarriorsCost = 0,
    IncomeMultCost = 1,
    MaxWarriorsLevel = 2,
    IncomeMultLevel = 3,
    Money = 4,
    SpawnCount = 5,  // warriors per second, painted every frame
    MergeCost = 6,
    MaxWarriorsGain = 7,  // what the crowd-limit track's next step gives ("+1 warrior")
    IncomeMultGain = 8,   // the income track's next step ("x1.25 → x1.5")
    CrowdCount = 9,       // the crowd against its limit ("5/6")
    PackProgress = 10,    // packs of the level cleared ("packs 1/3")
    Count,                // not a counter: how many types there are
};

}  // namespace utils
