#pragma once
// The bar over a warrior template's head: a world-space canvas facing the screen with a dark
// back and a fill for the hit points left, shown from the warrior's first wound on, green for the
// player's side and red for the enemy's; the warrior's figure shrinks as it is hurt, and its
// weapon's reach with it.

#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"

namespace app {

// Adds the bar under `unit`'s object (a template); `figure` is the part that shrinks.
void AddHealthBar(engine::Scene& scene, game::Unit& unit, engine::SceneObject& figure);

}  // namespace app
