/*
 * Computes a punch's offset as a sine wave times a falling line, keeping no state between calls.
 */
#include "platform/tween/tween_punch.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::vec3 PunchOffset(glm::vec3 punch, float e, int vibrato, float elasticity) {
    // Back and Elastic can push e past 1, where 1 - e would turn negative and flip the swing.
    if (e >= 1.0f) return glm::vec3(0);
    const float swings = static_cast<float>(std::max(vibrato, 1));
    float wave = std::sin(e * swings * glm::two_pi<float>());
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    // With vibrato 1 and e = 0.25 the wave is at its peak, giving 0.75 of the punch.
    return punch * (wave * (1.0f - e));
}

}  // namespace engine
