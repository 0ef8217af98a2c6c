#include "platform/physics/detail/trigger_reach.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/detail/bare_trigger.hpp"
#include "platform/physics/detail/box2d_units.hpp"
#include "platform/physics/detail/touch_rules.hpp"

namespace engine {
namespace {

using box2d::ToUnits;

float LargestScale(glm::vec3 s) {
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

// Room for the rounding of a bare trigger's exact placement (Box2D units), which grows with its
// distance from the origin.
float PlacementSlack(b2Vec2 at) {
    return 1e-3f + 1e-5f * (std::abs(at.x) + std::abs(at.y));
}

}  // namespace

void TriggerReach::BeginStep() {
    ++stepCount_;
    for (LayerBounds& b : layerBounds_) b.any = false;
}

void TriggerReach::AddShape(int layer, const b2AABB& box) {
    const glm::vec2 lower(box.lowerBound.x, box.lowerBound.y);
    const glm::vec2 upper(box.upperBound.x, box.upperBound.y);
    const auto at = static_cast<size_t>(layer);
    if (at >= layerBounds_.size()) layerBounds_.resize(at + 1);
    LayerBounds& b = layerBounds_[at];
    b.lower = b.any ? glm::min(b.lower, lower) : lower;
    b.upper = b.any ? glm::max(b.upper, upper) : upper;
    b.any = true;
}

// As b2TestOverlap tests the box against each tree box: a box clear of the bounds of the layers
// a trigger touches is clear of every shape on them. The bounds are joined once a step per
// trigger layer.
bool TriggerReach::MayTouchAny(int layer, const b2AABB& box) {
    const auto own = static_cast<size_t>(layer);
    if (own >= reach_.size()) reach_.resize(own + 1);
    Reach& r = reach_[own];
    if (r.step != stepCount_) {
        r = {};
        r.step = stepCount_;
        for (size_t other = 0; other < layerBounds_.size(); ++other) {
            const LayerBounds& b = layerBounds_[other];
            if (!b.any || !touch_->LayersCollide(layer, static_cast<int>(other))) continue;
            r.bounds.lower = r.bounds.any ? glm::min(r.bounds.lower, b.lower) : b.lower;
            r.bounds.upper = r.bounds.any ? glm::max(r.bounds.upper, b.upper) : b.upper;
            r.bounds.any = true;
        }
    }
    const LayerBounds& b = r.bounds;
    return b.any && !(b.lower.x - box.upperBound.x > 0 || b.lower.y - box.upperBound.y > 0 ||
                      box.lowerBound.x - b.upper.x > 0 || box.lowerBound.y - b.upper.y > 0);
}

// From the local offsets and scales between a bare trigger and its anchor (the object of the
// rigid body it moves with) alone, as a turn and a scale stretch an offset at most by the
// largest scale; the anchor's matrix then stretches each plane axis at most by the length of
// its row. It spares working out every matrix down an arm for a weapon nothing stands near. The
// walk up is a chain of cache misses, one a transform; the chains are walked side by side, a
// level of each a round, so that the loads of a round do not wait for one another.
void TriggerReach::BoundBareTriggers(const std::vector<Collider*>& bare) {
    walks_.clear();
    for (Collider* c : bare) {
        BareTrigger& b = *c->bare_;
        b.bounded = false;
        if (b.proxy < 0 && b.anchorDepth > 0)
            walks_.push_back({c, &c->GetTransform(), 0, b.anchorDepth});
    }
    for (bool more = !walks_.empty(); more;) {
        more = false;
        for (Walk& w : walks_) {
            if (w.left <= 0) continue;
            const Transform* up = w.at->Parent();
            if (!up) {
                w.left = -1;  // the hierarchy changed under it: no bound
                continue;
            }
            w.reach =
                glm::length(w.at->LocalPosition()) + LargestScale(w.at->LocalScale()) * w.reach;
            w.at = up;
            more = --w.left > 0 || more;
        }
    }
    for (const Walk& w : walks_) {
        if (w.left != 0) continue;
        BareTrigger& b = *w.trigger->bare_;
        const glm::mat4& m = w.at->LocalToWorld();
        const b2Vec2 at = ToUnits(glm::vec2(m[3].x, m[3].z));
        const float base = b.shapeReach + PlacementSlack(at);
        const float rx = ToUnits(glm::length(glm::vec3(m[0].x, m[1].x, m[2].x)) * w.reach);
        const float rz = ToUnits(glm::length(glm::vec3(m[0].z, m[1].z, m[2].z)) * w.reach);
        const b2Vec2 r(rx * (1 + 1e-4f) + base, rz * (1 + 1e-4f) + base);
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(at.x) ||
            !std::isfinite(at.y))
            continue;
        b.reach.lowerBound = at - r;
        b.reach.upperBound = at + r;
        b.bounded = true;
    }
}

}  // namespace engine
