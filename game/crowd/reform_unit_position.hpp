#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Keeps the objects below it on a spiral: each frame every one is tweened toward its slot,
// 0.55 below this object's origin, object 0 at the centre.
class ReformUnitPosition : public engine::ComponentOf<ReformUnitPosition> {
public:
    float _distanceBetweenUnits = 0.13f;  // radius scale: slot i lies sqrt(i) times this out
    float _unitsRadius = 1.368f;          // angle step between slots, radians

    // The active objects below this one when it was created, depth first.
    const std::vector<engine::Ref<engine::Transform>>& Targets() const { return _target; }

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::Transform>> _target;
};

}  // namespace game
