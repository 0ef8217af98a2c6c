#pragma once

#include "game/units/team_id.hpp"
#include "platform/physics/collider.hpp"

namespace game {

// The physics filters of the sides' bodies and weapons, so that the world never pairs what the
// game would ignore: a weapon with a body of the side it belongs to (it hurts only other sides),
// a weapon that does no damage, or a gliding body with another body (a glide pushes nobody, and no
// component of a warrior's body acts on a trigger entry). A pack is made on one spot; without them
// every weapon and every body of it would pair with every body of it until it has walked out to its
// cells. Anything else keeps the default filter and meets them all.
engine::CollisionFilter BodyFilter(TeamId team, bool gliding);
// By the weapon's own side, which need not be its carrier's. A weapon that does no damage
// meets nothing: its entries would change nothing (a warrior with hit points left keeps them).
engine::CollisionFilter WeaponFilter(TeamId team, float damage);

}  // namespace game
