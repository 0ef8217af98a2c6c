/*
 * Converts a slot's polar radius and angle into ground x and z.
 */
#include "utils/spiral_slot.hpp"

#include <cmath>

namespace utils {

glm::vec3 SpiralSlot(int index, float radiusStep, float angleStep) {
    const float i = static_cast<float>(index);
    // A negative index would give NaN here.
    const float r = radiusStep * std::sqrt(i);
    const float theta = i * angleStep;
    return {r * std::cos(theta), 0.0f, r * std::sin(theta)};
}

}  // namespace utils
