#pragma once
// The shared random sources. Seedable for tests and replays; seeded from the clock otherwise.
// The mapping from raw bits to values is our own, so a seed gives the same numbers on every
// standard library.

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }
    Random();  // seeded from the clock

    // The game's shared source: whatever decides play (the packs, the crits) draws here.
    static Random& Shared();
    // Purely visual effects draw here instead (particles, confetti, shakes, animation phases),
    // so whether an effect played never changes what the game draws next.
    static Random& Effects();

    void Seed(uint64_t seed);

    uint64_t NextBits();
    int Range(int minInclusive, int maxExclusive);  // uniform; returns min when the range is empty
    float Range(float minInclusive, float maxInclusive);  // uniform, both ends possible
    float Value() { return Range(0.0f, 1.0f); }           // [0, 1]
    glm::vec2 InsideUnitCircle();

    static uint64_t ClockSeed();

private:
    uint64_t s_[4] = {};
};

}  // namespace engine
