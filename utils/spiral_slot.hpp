#pragma once

#include <glm/vec3.hpp>

namespace utils {

// Slot `index` of a crowd's layout on the ground: radius radiusStep * sqrt(index), angle
// index * angleStep radians. Single precision throughout, so every caller lands on the same
// points. The defaults are the crowd's own spacing; slot 0 is the origin.
glm::vec3 SpiralSlot(int index, float radiusStep = 0.13f, float angleStep = 1.368f);

}  // namespace utils
