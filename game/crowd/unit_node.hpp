#pragma once

#include <map>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/crowd/unit_node_type.hpp"
#include "platform/core/ref.hpp"

namespace game {

class Unit;
class UnitNode;

// Cell keys are multiples of STEP and compared exactly, component by component.
struct UnitNodeKeyLess {
    bool operator()(glm::vec2 a, glm::vec2 b) const {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};
// Every cell of one pile, by key (x, z); owns the cells.
using UnitNodeMap = std::map<glm::vec2, std::unique_ptr<UnitNode>, UnitNodeKeyLess>;

// The pile's bounding rectangle in its local x/z plane; y is the pile's local z.
struct UnitNodeRect {
    float xMin = 0;
    float yMin = 0;
    float width = 0;
    float height = 0;
};

// One cell of a pile's formation grid. The grid only decides whether and in which order units
// fit; where a unit stands comes from its index through the spiral.
class UnitNode {
public:
    static constexpr float STEP = 0.25f;  // cell pitch; also the free-cell search radius

    // The cell is not registered: its creator puts it in `map`.
    UnitNode(UnitNodeRect offset, UnitNodeMap& map) : _offset(offset), _map(&map) {}
    UnitNode(const UnitNode&) = delete;
    UnitNode& operator=(const UnitNode&) = delete;

    bool _blocked = false;         // outside the rectangle: never takes a unit
    engine::Ref<Unit> _obj;        // the occupant, if any (reads null once it has died)
    glm::vec3 _position{0, 0, 0};  // local to the pile: (key x, 0, key z) once found inside
    const UnitNodeRect _offset;

    // Takes the unit and grows the grid around this cell.
    void AddObj(Unit& obj);
    // Where a unit may go next: this cell when empty, else a free neighbour drawn at random
    // (LinqUtils::Random), else null.
    UnitNode* GetFreeNode();
    // Whether GetFreeNode would give a cell, without drawing.
    bool HasFreeNode() const;
    // Sends the occupant to spiral slot `index` / to this cell's own position.
    void UpdatePosition(int index);
    void UpdatePosition();
    // A cell keeps its occupant for good, even after the unit has died.
    bool IsOccupied() const { return _obj.Id().generation != 0; }

private:
    static glm::vec3 GetPosition(int index);
    void AdjustNodes();
    void CheckNodeInternal(UnitNodeType target);
    // The free in-rectangle neighbours, in Top, Bottom, Left, Right order; returns the count.
    int FreeNeighbours(UnitNode* out[4]) const;

    UnitNodeMap* const _map;  // the pile's; outlives its cells
};

}  // namespace game
