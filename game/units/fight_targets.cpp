#include "game/units/fight_targets.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/units/unit.hpp"

namespace game {
namespace {

constexpr size_t kBlock = 16;
// Below this a scan is as quick as building the grid and looking it up.
constexpr size_t kGridFrom = 64;

}  // namespace

void FightTargets::Gather(const std::vector<engine::Ref<Unit>>& units) {
    x_.clear();
    z_.clear();
    units_.clear();
    for (const engine::Ref<Unit>& ref : units) {
        Unit* unit = ref.Get();
        if (!unit) continue;
        const glm::vec3 p = unit->GetTransform().Position();
        x_.push_back(p.x);
        z_.push_back(p.z);
        units_.push_back(unit);
    }
    indexed_ = units_.size() >= kGridFrom && grid_.Build(x_, z_);
}

FightTargets::Choice FightTargets::Nearest(glm::vec3 from) const {
    if (!indexed_ || !GroundGrid::Binnable(from.x, from.z)) return Scan(from);
    const GroundGrid::Found found = grid_.Nearest(from);
    if (!found.found) return {};
    return {units_[found.index], found.distance};
}

FightTargets::Choice FightTargets::Scan(glm::vec3 from) const {
    // The rule is: candidates in order, one becomes the target when its distance
    // sqrt(dx * dx + dz * dz) is strictly below the best so far (which starts at the largest
    // float). Squared distances pick the same one, as long as a candidate whose square is smaller
    // but whose root rounds to the same value still loses: a root only grows with its square,
    // so the root is taken, and compared, only for a square below the best square. Blocks whose
    // squares all lose are skipped whole; their squares vectorise.
    const size_t n = units_.size();
    float bestSquare = std::numeric_limits<float>::infinity();
    float best = std::numeric_limits<float>::max();
    size_t target = n;
    float squares[kBlock];
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t count = std::min(kBlock, n - start);
        int beats = 0;  // any square of the block below the best one
        if (count == kBlock) {
            for (size_t k = 0; k < kBlock; ++k) {
                const float dx = from.x - x_[start + k];
                const float dz = from.z - z_[start + k];
                squares[k] = dx * dx + dz * dz;
            }
            for (size_t k = 0; k < kBlock; ++k) beats |= squares[k] < bestSquare ? 1 : 0;
        } else {
            for (size_t k = 0; k < count; ++k) {
                const float dx = from.x - x_[start + k];
                const float dz = from.z - z_[start + k];
                squares[k] = dx * dx + dz * dz;
                beats |= squares[k] < bestSquare ? 1 : 0;
            }
        }
        if (!beats) continue;
        for (size_t k = 0; k < count; ++k) {
            if (!(squares[k] < bestSquare)) continue;
            const float d = std::sqrt(squares[k]);
            if (d < best) {
                best = d;
                bestSquare = squares[k];
                target = start + k;
            }
        }
    }
    if (target == n) return {};
    return {units_[target], best};
}

}  // namespace game
