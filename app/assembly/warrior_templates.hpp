#pragma once
// The warrior templates of the catalogue, one per tier, built from the scene data: a body made
// of meshes on the animator's parts, a rigid body with its collider, the weapon with a trigger
// volume at its tip, the parked death effects, and the game's Unit component.

#include <memory>
#include <vector>

#include "app/scene_file/scene_data.hpp"
#include "game/units/unit_settings.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace app {

struct WarriorTemplates {
    std::vector<engine::Ref<engine::SceneObject>> templates;          // by tier
    std::vector<std::shared_ptr<const game::UnitSettings>> settings;  // by tier, naming them
};

// One tier's stats from its scene record, for the warriors cloned from `unitTemplate` (none for
// warriors made by hand).
std::shared_ptr<game::UnitSettings> MakeUnitSettings(const UnitSettingsData& tier,
                                                     engine::SceneObject* unitTemplate);

// The figure comes from app/assembly/warrior_look.hpp, in the colours of `look`.
WarriorTemplates BuildWarriorTemplates(engine::Scene& scene, const UnitCollectionData& data,
                                       const PhysicsData& physics, const LookData& look);

}  // namespace app
