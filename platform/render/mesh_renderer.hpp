#pragma once
// Draws one mesh of the MeshLibrary at its object. Several may sit on one object (a warrior's
// body, head and weapon), each placed by its local offset. SceneRenderer collects them.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/render/mesh_id.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshId mesh, glm::vec4 color = glm::vec4(1.0f))
        : mesh_(mesh), color_(color) {}
    bool InPicture() const override { return true; }

    MeshId Mesh() const { return mesh_; }
    // False, changing nothing, for an id outside MeshId.
    bool SetMesh(MeshId mesh);
    // Alpha below 1 draws blended; alpha 0 draws nothing.
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // Radius in world units of the blob shadow under the object; 0 casts none.
    float ShadowRadius() const { return shadowRadius_; }
    // False, changing nothing, unless the radius is finite and not negative.
    bool SetShadowRadius(float radius);
    // Placement of the mesh in the object's local space, before the object's own transform.
    void SetLocalOffset(const glm::mat4& offset) { localOffset_ = offset; }
    const glm::mat4& LocalOffset() const { return localOffset_; }
    // Hides the mesh without hiding the object (its other components keep running).
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // This frame's instance: world matrix = object's local-to-world * local offset.
    MeshInstance Instance() const;

private:
    MeshId mesh_ = MeshId::Box;
    glm::vec4 color_{1.0f};
    float shadowRadius_ = 0.0f;
    glm::mat4 localOffset_{1.0f};
    bool visible_ = true;
};

}  // namespace engine
