#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/crowd/unit_node.hpp"
#include "game/units/team_id.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace game {

class GameManager;
class Unit;
struct UnitCollection;

// One crowd standing together on a square formation grid, laid out on a spiral around its
// units root. Holds references to its units until it hands them over with Flush.
class UnitPile : public engine::ComponentOf<UnitPile> {
public:
    UnitPile() = default;
    // A copy takes the tuning values only; it starts with no units and no grid.
    UnitPile(const UnitPile& other);

    // Raised by ResetStartPosition (the enemy stepping restarts on it).
    engine::Event<> OnPositionSeted;

    // Scene values.
    engine::Ref<engine::Transform> _unitsRoot;  // parent of the units; the formation's origin
    glm::vec2 _rectSize{0, 0};                  // width along local x, depth along local z
    std::optional<glm::vec4> _material;  // handed to every unit made for the pile; may be absent
    // The body colour by tier index, in place of _material, so that each tier of a side reads
    // apart from the others; a tier past its end takes _material.
    std::vector<glm::vec4> _tierMaterials;
    glm::vec4 _color{1, 1, 1, 1};
    bool _useColor = false;
    TeamId _team = TeamId::Player;
    engine::Ref<engine::SceneObject> _mergeFx;  // effect template copied for player units

    // In order of arrival. The game manager empties it itself when it clears the field.
    std::vector<engine::Ref<Unit>> _units;

    // Seeds the grid (only the first time: units already standing keep their cells).
    void Init(GameManager* manager);

    std::optional<glm::vec4> PileMaterial(int tier) const {
        if (tier >= 0 && static_cast<size_t>(tier) < _tierMaterials.size())
            return _tierMaterials[static_cast<size_t>(tier)];
        return _material;
    }
    std::optional<glm::vec4> PileColor() const {
        return _useColor ? std::optional<glm::vec4>(_color) : std::nullopt;
    }
    engine::Transform* UnitsRoot() const { return _unitsRoot.Get(); }
    bool CanSpawn() const;
    int Count() const { return static_cast<int>(_units.size()); }

    // Stamps the team and places the unit. False when no cell is free: the unit is then not
    // recorded, moved or given an effect.
    bool AddToPile(Unit& unit);
    // AddToPile for units made in one frame, with one repositioning pass at the end: every pass
    // within a frame starts the same move from the same place, so one moves the units alike, and
    // a pass per add would start n²/2 moves for a pack of n. Returns the units no cell had room
    // for.
    std::vector<Unit*> AddAllToPile(const std::vector<Unit*>& units);
    // All units in order; the grid starts afresh. The units stay where they stand.
    std::vector<engine::Ref<Unit>> Flush();
    void ForceUnits(bool force);
    static void ForceUnitsWalk(const std::vector<engine::Ref<Unit>>& units, bool force);
    // The unit farthest along the pile's facing, the crowd's front (the earlier on ties), or null.
    Unit* GetTopUnit() const;
    // Whether two units of one tier other than 3 and below the catalogue's top tier stand in
    // the pile (tiers by the catalogue): a merge always makes a unit of a higher tier.
    bool CanMerge(const UnitCollection& unitCollection) const;
    // Replaces the two earliest units of the highest such tier with one unit of the next tier
    // in the first one's place, and lays the pile out again. Call only when CanMerge holds.
    void Merge(const UnitCollection& unitCollection);
    // One glide of the units root along its local z; the manager's enemy units walk meanwhile.
    void MakeStep(float stepDistance, float stepDuration);
    // Back to the origin; a step under way stops where it is, without its completion.
    void ResetStartPosition();

    // The search list: the seed cell, then every cell that has received a unit, in order of
    // receipt. The first unit takes the seed, so the seed is listed twice once a unit stands.
    const std::vector<UnitNode*>& Nodes() const { return _nodes; }
    const UnitNodeMap& Map() const { return *_map; }
    GameManager* Manager() const { return _gameManager.Get(); }

    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Seed();
    // AddToPile without the repositioning pass or the effect: the unit's cell and its place in
    // the lists. False when no cell is free.
    bool Place(Unit& unit);
    // The repositioning pass: every cell's occupant to the slot of the cell's place in _nodes.
    void SendToSlots();
    // A player unit's effect where it stands.
    void ShowJoined(const Unit& unit);

    engine::Ref<GameManager> _gameManager;
    std::vector<UnitNode*> _nodes;  // cells owned by _map
    size_t _firstOpen = 0;          // no cell of _nodes before it has a free cell
    std::unique_ptr<UnitNodeMap> _map = std::make_unique<UnitNodeMap>();
};

}  // namespace game
