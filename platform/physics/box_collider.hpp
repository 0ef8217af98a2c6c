#pragma once
// Box in the ground plane, turned with the object's heading: walls, gates, a boss's footprint.

#include "platform/physics/collider.hpp"

namespace engine {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec2 size) { SetSize(size); }

    // Local size along x and z; scaled by the transform.
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 xz);

protected:
    std::unique_ptr<b2Shape> MakeShape(glm::vec3 scale) const override;
    glm::vec2 PlaneHalfExtents(glm::vec3 scale, float angle) const override;

private:
    glm::vec2 size_{1, 1};
};

}  // namespace engine
