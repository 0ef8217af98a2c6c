#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace utils {

// Between the ground plane's 2D keys (x, z) and 3D points on the ground (x, 0, y).
struct VectorUtils {
    static glm::vec2 Flatten(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 Flatten(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
};

}  // namespace utils
