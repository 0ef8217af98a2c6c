/*
 * Passes the weapon's damage to a unit of another team when its collider enters the trigger.
 */
#include "game/units/weapon_collider.hpp"

#include "game/units/unit.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void WeaponCollider::OnTriggerEntry(engine::Collider& other) {
    Unit* unit = other.Owner().GetComponent<Unit>();
    if (unit && unit->Team() != _team) unit->GetDamageFromWeapon(_damage);
}

}  // namespace game
