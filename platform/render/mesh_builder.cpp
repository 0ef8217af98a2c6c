/*
 * Builds flat-shaded triangle meshes with 16-bit indices. Each public Add method works out a face
 * normal from the winding and passes its corners to AddFace, which appends to the shared mesh
 * data. Transform changes only what has been added before it is called.
 */
#include "platform/render/mesh_builder.hpp"

#include <cassert>
#include <limits>

namespace engine {

void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 corners[] = {a, b, c};
    AddFace(corners, FaceNormal(a, b, c));
}

void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 first = FaceNormal(a, b, c);
    const glm::vec3 second = FaceNormal(a, c, d);
    // Two unit normals with a dot product above 0.9999 are within about 0.8 degrees, flat enough
    // to share one normal and four vertices instead of six.
    if (glm::dot(first, second) > 0.9999f) {
        const glm::vec3 corners[] = {a, b, c, d};
        AddFace(corners, first);
        return;
    }
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddConvexPolygon(std::span<const glm::vec3> corners) {
    assert(corners.size() >= 3);
    // The first three corners set the normal for the whole polygon, so they must not lie on one
    // line.
    AddFace(corners, FaceNormal(corners[0], corners[1], corners[2]));
}

void MeshBuilder::AddFace(std::span<const glm::vec3> corners, glm::vec3 normal) {
    const auto base = data_.vertices.size();
    assert(base + corners.size() <= std::numeric_limits<std::uint16_t>::max());
    for (const auto& corner : corners) data_.vertices.push_back({corner, normal});
    // Fans n corners into n - 2 triangles. Four corners at base 8 give 8, 9, 10 and 8, 10, 11.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        data_.indices.push_back(static_cast<std::uint16_t>(base));
        data_.indices.push_back(static_cast<std::uint16_t>(base + i));
        data_.indices.push_back(static_cast<std::uint16_t>(base + i + 1));
    }
}

glm::vec3 MeshBuilder::FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    // Corners on one line or coinciding give a zero cross product, which cannot be normalised.
    assert(length > 0.0f && "degenerate face");
    return cross / length;
}

void MeshBuilder::Transform(const glm::mat4& matrix) {
    // Cofactor matrix: keeps normals perpendicular under non-uniform scale.
    const glm::mat3 m(matrix);
    // A scale of (2, 1, 1) gives the cofactor diagonal (1, 2, 2); normalising afterwards removes
    // the extra length.
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]),
                             glm::cross(m[0], m[1]));
    for (auto& vertex : data_.vertices) {
        vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(cofactor * vertex.normal);
    }
}

}  // namespace engine
