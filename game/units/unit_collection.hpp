#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "game/units/unit_settings.hpp"
#include "platform/core/transform.hpp"

namespace game {

class GameManager;
class Unit;

// The tiers of warrior in order, index 0 the weakest. Filled in the scene.
struct UnitCollection {
    std::vector<std::shared_ptr<const UnitSettings>> _units;

    // A new warrior of tier min(index, MaxIndex()), cloned at root's world placement as its
    // child, set up with the material and colour (see Unit::Init) and reporting its death to
    // manager. Null when no unit can be made: a negative index, an empty catalogue, a tier
    // without template, or a template without a Unit.
    Unit* CreateUnit(int index, engine::Transform& root, std::optional<glm::vec4> mat,
                     std::optional<glm::vec4> color, GameManager& manager) const;

    // Position of that very record (not an equal one), or -1.
    int GetIndex(const UnitSettings* settings) const;
    // Whether tier min(index, MaxIndex()) is a boss; false for a tier that cannot be made.
    bool IsBoss(int index) const;
    int MaxIndex() const { return static_cast<int>(_units.size()) - 1; }
};

}  // namespace game
