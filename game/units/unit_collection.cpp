/*
 * Turns a tier index into a boss answer or a live warrior cloned from that tier's template, and
 * maps a settings record back to its index.
 */
#include "game/units/unit_collection.hpp"

#include <algorithm>

#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"

namespace game {

bool UnitCollection::IsBoss(int index) const {
    if (index < 0 || _units.empty()) return false;
    // With three tiers, index 7 becomes min(7, 2) = 2. An empty list would give MaxIndex() = -1, a
    // huge subscript after the cast, hence the check above.
    const auto& settings = _units[static_cast<size_t>(std::min(index, MaxIndex()))];
    engine::SceneObject* made = settings ? settings->UnitTemplate() : nullptr;
    const Unit* unit = made ? made->GetComponent<Unit>() : nullptr;
    return unit && unit->IsBoss();
}

Unit* UnitCollection::CreateUnit(int index, engine::Transform& root, std::optional<glm::vec4> mat,
                                 std::optional<glm::vec4> color, GameManager& manager) const {
    if (index < 0 || _units.empty()) return nullptr;
    const auto& settings = _units[static_cast<size_t>(std::min(index, MaxIndex()))];
    if (!settings || !settings->UnitTemplate()) return nullptr;

    engine::SceneObject& clone = root.Owner().GetScene().Clone(
        *settings->UnitTemplate(), root.Position(), root.Rotation(), &root.Owner());
    Unit* unit = clone.GetComponent<Unit>();
    if (!unit) {
        // The clone already hangs under root, so returning null alone would leave it in the scene.
        clone.GetScene().Destroy(clone);
        return nullptr;
    }
    unit->Init(settings, mat, color);
    // Die() raises this before destroying the object, so the manager is told while the unit still
    // exists.
    unit->OnDeath.Add(&manager, &GameManager::UnitOnDeath);
    return unit;
}

int UnitCollection::GetIndex(const UnitSettings* settings) const {
    if (!settings) return -1;
    // A record listed twice yields its lowest index.
    for (size_t i = 0; i < _units.size(); ++i)
        if (_units[i].get() == settings) return static_cast<int>(i);
    return -1;
}

}  // namespace game
