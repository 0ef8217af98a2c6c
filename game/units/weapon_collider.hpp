#pragma once

#include "game/units/team_id.hpp"
#include "platform/core/component.hpp"

namespace game {

// Sits beside a weapon's trigger volume and hurts a warrior of another side each time the
// volume enters it. The side is the weapon's own template value, not its carrier's team.
class WeaponCollider : public engine::ComponentOf<WeaponCollider> {
public:
    float _damage = 0;  // hit points per entry, never multiplied
    TeamId _team = TeamId::Player;

    void OnTriggerEntry(engine::Collider& other) override;
};

}  // namespace game
