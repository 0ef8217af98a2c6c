#pragma once

namespace economic {

// One step of an upgrade track, filled in the scene.
struct EconomicValue {
    float Value = 0;  // in force while the track is at this step
    float Cost = 0;   // price of the next step; the last step's is never charged
};

}  // namespace economic
