#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/units/ground_grid.hpp"
#include "platform/core/ref.hpp"

namespace game {

class Unit;

// One side of a fight as its opponents see it during one fight pass: the live warriors in list
// order with their ground positions, read once. Nothing moves a warrior while the pass runs
// (turning changes no position), so every warrior of the other side may read the same copy.
// A large side is also binned on a grid, so that a query looks at its neighbourhood only.
class FightTargets {
public:
    void Gather(const std::vector<engine::Ref<Unit>>& units);

    bool Empty() const { return units_.empty(); }
    size_t Size() const { return units_.size(); }
    Unit* At(size_t i) const { return units_[i]; }

    struct Choice {
        Unit* unit = nullptr;  // null when there is nobody
        float distance = 0;    // in the ground plane: height is ignored
    };
    // The warrior nearest to `from` in the ground plane, the earlier one on equal distances.
    Choice Nearest(glm::vec3 from) const;

private:
    Choice Scan(glm::vec3 from) const;

    std::vector<float> x_;
    std::vector<float> z_;
    std::vector<Unit*> units_;
    GroundGrid grid_;
    bool indexed_ = false;
};

}  // namespace game
