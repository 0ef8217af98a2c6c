/*
 * Grows a formation grid outward from its occupied cells and offers free places beside them.
 * AddObj fills a cell and creates its missing neighbours in the shared map, marking them blocked
 * or giving them a position. FreeNeighbours later looks up the same four keys for HasFreeNode and
 * GetFreeNode.
 */
#include "game/crowd/unit_node.hpp"

#include <array>
#include <span>

#include "game/units/unit.hpp"
#include "utils/linq_utils.hpp"
#include "utils/spiral_slot.hpp"
#include "utils/vector_utils.hpp"

namespace game {
namespace {

glm::vec2 Offset(UnitNodeType type) {
    switch (type) {
        case UnitNodeType::Top:
            return {0.0f, UnitNode::STEP};
        case UnitNodeType::Bottom:
            return {0.0f, -UnitNode::STEP};
        case UnitNodeType::Left:
            return {-UnitNode::STEP, 0.0f};
        case UnitNodeType::Right:
            return {UnitNode::STEP, 0.0f};
    }
    return {0.0f, 0.0f};
}

constexpr std::array kDirections = {UnitNodeType::Top, UnitNodeType::Bottom, UnitNodeType::Left,
                                    UnitNodeType::Right};

}  // namespace

void UnitNode::AddObj(Unit& obj) {
    _obj = obj;
    AdjustNodes();
}

void UnitNode::AdjustNodes() {
    for (UnitNodeType type : kDirections) CheckNodeInternal(type);
}

void UnitNode::CheckNodeInternal(UnitNodeType target) {
    // Two cells that share a neighbour must compute the same key, or the map would hold that place
    // twice. Steps of 0.25 add up exactly in a float at grid sizes, so 0.5 - 0.25 finds the cell
    // made as 0 + 0.25.
    const glm::vec2 key = utils::VectorUtils::Flatten(_position) + Offset(target);
    auto it = _map->find(key);
    if (it == _map->end())
        it = _map->emplace(key, std::make_unique<UnitNode>(_offset, *_map)).first;
    UnitNode& cell = *it->second;
    // A free neighbour that already exists passes through the check below again, with the same
    // result.
    if (cell.IsOccupied()) return;
    // Half-open: low edges inside, high edges outside.
    const bool inside = _offset.xMin <= key.x && key.x < _offset.xMin + _offset.width &&
                        _offset.yMin <= key.y && key.y < _offset.yMin + _offset.height;
    // With xMin -0.5 and width 1, the keys -0.5, -0.25, 0 and 0.25 are inside and 0.5 is blocked,
    // which gives four columns.
    if (inside) {
        cell._position = {key.x, _position.y, key.y};
    } else {
        // The cell stays in the map with its position still at the origin, so the search for free
        // cells has to skip it by this flag.
        cell._blocked = true;
    }
}

int UnitNode::FreeNeighbours(UnitNode* out[4]) const {
    // Every unblocked cell stands on its own key, so the cells within STEP of this one are
    // exactly those under the four neighbour keys.
    int count = 0;
    const glm::vec2 here = utils::VectorUtils::Flatten(_position);
    for (UnitNodeType type : kDirections) {
        auto it = _map->find(here + Offset(type));
        if (it == _map->end()) continue;
        UnitNode& cell = *it->second;
        if (!cell._blocked && !cell.IsOccupied()) out[count++] = &cell;
    }
    return count;
}

bool UnitNode::HasFreeNode() const {
    if (!IsOccupied()) return true;
    UnitNode* free[4];
    return FreeNeighbours(free) > 0;
}

UnitNode* UnitNode::GetFreeNode() {
    if (!IsOccupied()) return this;
    UnitNode* free[4];
    const int count = FreeNeighbours(free);
    return utils::LinqUtils::Random(std::span<UnitNode* const>(free, static_cast<size_t>(count)));
}

glm::vec3 UnitNode::GetPosition(int index) {
    return utils::SpiralSlot(index);
}

void UnitNode::UpdatePosition(int index) {
    if (Unit* unit = _obj.Get()) unit->Move(GetPosition(index));
}

void UnitNode::UpdatePosition() {
    if (Unit* unit = _obj.Get()) unit->Move(_position);
}

}  // namespace game
