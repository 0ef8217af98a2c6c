#include "platform/tween/tween_shake.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/random.hpp"

namespace engine {
namespace {

glm::vec3 RandomDirection(Random& rng) {
    const float z = rng.Range(-1.0f, 1.0f);
    const float phi = rng.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// A unit vector at right angles to dir, leaning towards `hint`.
glm::vec3 Perpendicular(glm::vec3 dir, glm::vec3 hint) {
    glm::vec3 axis = glm::cross(dir, hint);
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(dir, glm::vec3(1, 0, 0));
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(dir, glm::vec3(0, 1, 0));
    return glm::normalize(axis);
}

// Keeps a swing direction to the axes that have strength, so a shake along x alone swings fully
// along x instead of losing the part of a random direction that points elsewhere.
glm::vec3 Constrain(glm::vec3 dir, glm::vec3 mask) {
    glm::vec3 d = dir * mask;
    if (glm::dot(d, d) < 1e-8f) {
        d = mask.x > 0 ? glm::vec3(1, 0, 0) : mask.y > 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    return glm::normalize(d);
}

}  // namespace

glm::vec3 ShakeOffset(const ShakeShape& shape, float e) {
    if (!(e > 0.0f) || e >= 1.0f) return glm::vec3(0);
    const int segments = std::max(2, static_cast<int>(std::lround(shape.duration * shape.vibrato)));
    const float along = e * static_cast<float>(segments);
    const int k = std::min(static_cast<int>(along), segments - 1);
    float f = along - static_cast<float>(k);

    // Walk the swing directions up to waypoint k + 1; a shake has few enough swings that
    // replaying them from the seed is cheaper than storing them.
    Random rng(shape.seed);
    const float maxTurn = glm::radians(std::clamp(shape.randomness, 0.0f, 180.0f));
    const bool harmonic = shape.mode == ShakeRandomness::Harmonic;
    const glm::vec3 mask(shape.strength.x != 0, shape.strength.y != 0, shape.strength.z != 0);
    glm::vec3 dir = Constrain(RandomDirection(rng), mask);
    glm::vec3 planeAxis = Perpendicular(dir, RandomDirection(rng));
    if (mask.x + mask.y + mask.z == 2) planeAxis = glm::vec3(1) - mask;  // the plane they span
    auto waypoint = [&](int i, glm::vec3 d) {
        if (i <= 0 || i >= segments) return glm::vec3(0);
        const float fade =
            shape.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        return shape.strength * d * fade;
    };
    glm::vec3 previous = waypoint(1, dir);  // waypoint i
    glm::vec3 a = glm::vec3(0);
    glm::vec3 b = previous;
    for (int i = 1; i <= k; ++i) {
        const glm::vec3 axis = harmonic ? planeAxis : Perpendicular(dir, RandomDirection(rng));
        const float turn = rng.Range(-maxTurn, maxTurn);
        dir = Constrain(glm::angleAxis(turn, axis) * -dir, mask);
        a = previous;
        previous = waypoint(i + 1, dir);
        b = previous;
    }
    if (harmonic) f = 0.5f - 0.5f * std::cos(f * glm::pi<float>());
    return a * (1.0f - f) + b * f;
}

}  // namespace engine
