#pragma once
// Which colliders of a physics world touch: never two of one group, and only when their filters
// meet and their layers collide (every pair of layers does until told otherwise). The world's
// contact filter and its trigger system both ask. Engine internal.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "platform/physics/collider.hpp"

namespace engine {

class TouchRules {
public:
    // Scene layer indices.
    bool LayersCollide(int a, int b) const {
        assert(a >= 0 && b >= 0);
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        return ua >= collide_.size() || ub >= collide_.size() || collide_[ua][ub];
    }
    void SetLayersCollide(int a, int b, bool collide) {
        assert(a >= 0 && b >= 0);
        const auto need = static_cast<size_t>(std::max(a, b)) + 1;
        if (collide_.size() < need) {
            collide_.resize(need);
            for (auto& row : collide_) row.resize(need, 1);
        }
        collide_[static_cast<size_t>(a)][static_cast<size_t>(b)] = collide;
        collide_[static_cast<size_t>(b)][static_cast<size_t>(a)] = collide;
    }

    bool ShouldTouch(const Collider& a, const Collider& b) const {
        return !(a.group_ == b.group_) && a.filter_.Meets(b.filter_) &&
               LayersCollide(a.layer_, b.layer_);
    }

private:
    std::vector<std::vector<char>> collide_;  // [a][b], grown on demand; missing means collide
};

}  // namespace engine
