#pragma once

#include <vector>

#include "game/flow/level.hpp"

namespace game {

// One level of the table: its packs in order of play.
struct Levels {
    std::vector<Level> _packs;

    const std::vector<Level>& Pack() const { return _packs; }
};

}  // namespace game
