#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.hpp"

namespace engine {

// Assembles flat-shaded meshes face by face; the normal of each face comes from its winding.
// A planar face shares its corners between its triangles.
class MeshBuilder {
public:
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // Counter-clockwise a, b, c, d; a non-planar quad becomes two faces so it still shades.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // Planar convex polygon, counter-clockwise, fanned from its first corner.
    void AddConvexPolygon(std::span<const glm::vec3> corners);
    // Applies a rotation/translation/scale to everything added so far.
    void Transform(const glm::mat4& matrix);

    MeshData Take() { return std::move(data_); }

private:
    void AddFace(std::span<const glm::vec3> corners, glm::vec3 normal);
    static glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    MeshData data_;
};

}  // namespace engine
