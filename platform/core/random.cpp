/*
 * SplitMix spreads one seed over four words, and NextBits turns them into a result while stepping
 * them on. The Range overloads map a draw to a value, and InsideUnitCircle builds on the float
 * one. A seed replays the same values only when the calls come in the same order.
 */
#include "platform/core/random.hpp"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random() {
    Seed(ClockSeed());
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

Random& Random::Effects() {
    static Random effects;
    return effects;
}

uint64_t Random::ClockSeed() {
    // The salt differs on each call, so two seeds taken within one clock tick still differ.
    static uint64_t salt = 0;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(ticks) ^ (++salt * 0x9e3779b97f4a7c15ull);
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Range(3, 7) has span 4; top bits of 0x80000000 give r = 2 and so 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw uniform enough for spans far below 2^32.
    const uint64_t r = (NextBits() >> 32) * span >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 lets u reach 1.
    const float u = static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

glm::vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are redrawn, so a call uses two draws or more.
    for (;;) {
        const glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
