#pragma once

#include <vector>

namespace game {

// One enemy pack of a level: how many enemies, drawn from which tiers. A tier listed k times
// is k times as likely to be drawn.
struct Level {
    std::vector<int> _units;  // tier pool: indices into the unit catalogue
    int _count = 0;           // enemies in the pack

    const std::vector<int>& Units() const { return _units; }
    int Count() const { return _count; }
};

}  // namespace game
