#pragma once
// A crowd for measuring frame times: clones of the warrior templates standing on the two
// piles' spirals (half on each side, the common tiers taken in turn, one in 50 a boss), every
// one animated (running, walking, swinging or idle in turn, each at its own point of the
// cycle). It is scenery, not game: the game manager does not know these warriors.

#include "app/assembly/game_session.hpp"

namespace app {

// Adds `count` warriors to a started session; returns how many it made (none without
// templates or piles).
int SpawnBenchCrowd(GameSession& session, int count);

}  // namespace app
