#pragma once
// Circle in the ground plane: a warrior's body, a pile's pick-up area.

#include "platform/physics/collider.hpp"

namespace engine {

class CircleCollider final : public ComponentOf<CircleCollider, Collider> {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) { SetRadius(radius); }

    // Local radius; scaled by the larger of the transform's x and z scale.
    void SetRadius(float radius);

protected:
    std::unique_ptr<b2Shape> MakeShape(glm::vec3 scale) const override;
    glm::vec2 PlaneHalfExtents(glm::vec3 scale, float angle) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
