// The merge rule: two units of one tier become one unit of the next tier.

#include <map>
#include <optional>

#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "game/units/unit_collection.hpp"
#include "platform/core/scene.hpp"

namespace game {
namespace {

// Fixed, whatever the catalogue's length: warriors of this tier never merge. Nor do those of
// the top tier, when the catalogue is shorter.
constexpr int UNMERGEABLE_TIER = 3;

int TierOf(const Unit& unit, const UnitCollection& unitCollection) {
    return unitCollection.GetIndex(unit.Settings());
}

bool Mergeable(int tier, const UnitCollection& unitCollection) {
    // A unit the catalogue does not list (-1) has no next tier to become, and neither has the
    // catalogue's top tier (a short catalogue would make a pair into one of the same tier).
    return tier >= 0 && tier != UNMERGEABLE_TIER && tier < unitCollection.MaxIndex();
}

// The highest tier held by two units or more, or none.
std::optional<int> MergeTier(const std::vector<engine::Ref<Unit>>& units,
                             const UnitCollection& unitCollection) {
    std::map<int, int> counts;
    for (const auto& ref : units) {
        const Unit* unit = ref.Get();
        if (!unit) continue;
        const int tier = TierOf(*unit, unitCollection);
        if (Mergeable(tier, unitCollection)) ++counts[tier];
    }
    std::optional<int> best;
    for (const auto& [tier, count] : counts)
        if (count > 1) best = tier;  // the map is ordered: the last one found is the highest
    return best;
}

}  // namespace

bool UnitPile::CanMerge(const UnitCollection& unitCollection) const {
    return MergeTier(_units, unitCollection).has_value();
}

void UnitPile::Merge(const UnitCollection& unitCollection) {
    engine::Transform* root = _unitsRoot.Get();
    GameManager* manager = _gameManager.Get();
    // Without a units root or a manager no merged unit can be made; the pile stays as it is.
    if (_units.empty() || !root || !manager) return;
    const std::optional<int> tier = MergeTier(_units, unitCollection);
    if (!tier) return;

    std::vector<engine::Ref<Unit>> units = Flush();
    std::erase_if(units, [](const engine::Ref<Unit>& ref) { return !ref; });
    // The two earliest of the merge tier.
    std::vector<size_t> pair;
    for (size_t i = 0; i < units.size() && pair.size() < 2; ++i)
        if (TierOf(*units[i], unitCollection) == *tier) pair.push_back(i);
    const size_t first = pair[0], partner = pair[1];

    // The tier's template may be missing from the catalogue: then the pair stays.
    Unit* merged =
        unitCollection.CreateUnit(*tier + 1, *root, PileMaterial(*tier + 1), PileColor(), *manager);
    if (merged) {
        Unit& a = *units[first];
        Unit& b = *units[partner];
        units[first] = engine::Ref<Unit>(merged);
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(partner));
        GetScene().Destroy(a.Owner());
        GetScene().Destroy(b.Owner());
    }

    for (const auto& ref : units) {
        Unit& unit = *ref;
        // The grid was as big before, with one unit more; should it still have no cell, the unit
        // goes rather than standing in no list.
        if (!Place(unit)) {
            GetScene().Destroy(unit.Owner());
            continue;
        }
        ShowJoined(unit);
        if (&unit == merged && _mergeFx) {
            // Still at the units root: its glide to its slot has only begun.
            GetScene().Clone(*_mergeFx, unit.GetTransform().Position() + glm::vec3(0, 1, 0),
                             _mergeFx->GetTransform().Rotation());
        }
    }
    // Re-adding one by one would send every unit to its slot again at every add, quadratic in
    // the crowd. Those sends all start in this frame from where each unit stands, toward its one
    // slot, so one pass lays the crowd out the same (also pulling back a unit that was
    // pushed off its slot).
    SendToSlots();
}

}  // namespace game
