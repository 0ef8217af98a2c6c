#pragma once
// One strike that landed, as the presentation sees it (sound, damage numbers, camera shake).

#include <glm/vec3.hpp>

namespace game {

struct Strike {
    bool critical = false;
    bool byBoss = false;    // the attacker is a boss
    float damage = 0;       // hit points taken, the critical multiplier included
    glm::vec3 position{0};  // the struck warrior, world
};

}  // namespace game
