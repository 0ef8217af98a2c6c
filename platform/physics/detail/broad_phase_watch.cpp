/*
 * Snapshots the fat box of every proxy in the broad phase before a step, then looks each up again
 * by id afterwards, so After needs a prior Before on the same world and ids that still name live
 * proxies.
 */
#include "platform/physics/detail/broad_phase_watch.hpp"

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_world.h>

namespace engine::box2d {
namespace {

struct Lister {
    const b2BroadPhase* broadPhase;
    std::vector<std::pair<int, b2AABB>>* boxes;
    bool QueryCallback(int32 proxyId) {
        boxes->emplace_back(proxyId, broadPhase->GetFatAABB(proxyId));
        // True keeps the tree query going; false would end it at the first box.
        return true;
    }
};

}  // namespace

void BroadPhaseWatch::Before(const b2World& world) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    boxes_.clear();
    Lister lister{&broadPhase, &boxes_};
    b2AABB everywhere;
    everywhere.lowerBound = {-b2_maxFloat, -b2_maxFloat};
    everywhere.upperBound = {b2_maxFloat, b2_maxFloat};
    broadPhase.Query(&lister, everywhere);
}

int BroadPhaseWatch::After(const b2World& world) const {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    int moved = 0;
    for (const auto& [id, box] : boxes_) {
        const b2AABB now = broadPhase.GetFatAABB(id);
        // Exact comparison is enough, since a proxy that is not reinserted keeps its stored box
        // unchanged.
        if (!(now.lowerBound == box.lowerBound) || !(now.upperBound == box.upperBound)) ++moved;
    }
    return moved;
}

}  // namespace engine::box2d
