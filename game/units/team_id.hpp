/*
 * Tells the two sides apart; a value-initialised id means Player.
 */
#pragma once

#include <cstdint>

namespace game {

enum class TeamId : int32_t { Player = 0, Enemy = 1 };

}  // namespace game
