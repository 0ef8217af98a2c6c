#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangle list, counter-clockwise seen from outside, flat shaded (each face has its own vertices).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

}  // namespace engine
