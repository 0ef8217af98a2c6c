#pragma once
// The offset of a position shake at eased progress e in [0, 1].
//
// The shake is a path through waypoints: the start, round(duration * vibrato) - 1 swings (at
// least one), and the start again. Each swing points roughly opposite the previous one, turned
// by a random angle of up to `randomness` degrees (0: a straight back-and-forth line); its
// length is `strength` per axis (an axis of strength 0 never moves, and the swings keep to the
// others), fading linearly towards the end when fadeOut is set. The path is
// fixed by `seed`, so a shake replays identically, and it ends exactly at the start.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/tween/tween_options.hpp"

namespace engine {

struct ShakeShape {
    glm::vec3 strength{1};
    float duration = 1;     // seconds
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees, [0, 180]
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;
    uint64_t seed = 0;
};

glm::vec3 ShakeOffset(const ShakeShape& shape, float e);

}  // namespace engine
