#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/flow/levels.hpp"

namespace game {

// The level table must hold at least five levels (the wrap after the last level replays the
// fifth), every level at least one pack, every pack a count of at least 1 and a non-empty pool
// of tiers that are 0 or more. Returns the first problem, named by its key path under
// `_levels` ("_levels[2]._packs[0]._units[1] is -1, a tier must be 0 or more"), or nothing.
std::optional<std::string> CheckLevelTable(const std::vector<Levels>& levels);

}  // namespace game
