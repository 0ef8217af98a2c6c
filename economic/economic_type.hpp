#pragma once

#include <cstdint>

namespace economic {

// The two upgrade tracks. The ledger takes the number as a plain int, and the number doubles as
// the price counter of the track's upgrade button (utils::CounterType 0 and 1), so the values are
// fixed.
enum class EconomicType : std::int32_t {
    MaxWarriors = 0,  // largest crowd
    IncomeMult = 1,   // multiplier of kill rewards
};

}  // namespace economic
