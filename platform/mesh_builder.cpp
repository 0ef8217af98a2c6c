/*
 * Builds a flat-shaded indexed mesh. Quads and polygons are split into triangles that share no
 * vertices, so each face keeps its own normal.
 */
#include "platform/mesh_builder.hpp"

#include <cassert>
#include <limits>

namespace engine {

// The normal follows the winding: it points to the side from which a, b, c run counter-clockwise.
void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    assert(length > 0.0f && "degenerate triangle");
    const glm::vec3 normal = cross / length;
    const auto base = data_.vertices.size();
    // Indices are 16-bit, which bounds the vertex count of one mesh.
    assert(base + 3 <= std::numeric_limits<std::uint16_t>::max());
    data_.vertices.push_back({a, normal});
    data_.vertices.push_back({b, normal});
    data_.vertices.push_back({c, normal});
    for (std::size_t i = 0; i < 3; ++i)
        data_.indices.push_back(static_cast<std::uint16_t>(base + i));
}

void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddConvexPolygon(std::span<const glm::vec3> corners) {
    // A fan around the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. Fewer than three
    // add nothing.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        AddTriangle(corners[0], corners[i], corners[i + 1]);
    }
}

// Affects only what has been added so far. A mirroring matrix flips the normals along with the
// winding.
void MeshBuilder::Transform(const glm::mat4& matrix) {
    // Cofactor matrix: keeps normals perpendicular under non-uniform scale.
    const glm::mat3 m(matrix);
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]),
                             glm::cross(m[0], m[1]));
    for (auto& vertex : data_.vertices) {
        vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(cofactor * vertex.normal);
    }
}

}  // namespace engine
