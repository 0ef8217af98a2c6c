/*
 * Packs a component's mesh, colour, offset and shadow into the instance to be drawn; both setters
 * here leave the old value in place when they refuse a new one.
 */
#include "platform/render/mesh_renderer.hpp"

#include <cmath>

#include "platform/core/transform.hpp"

namespace engine {

bool MeshRenderer::SetMesh(MeshId mesh) {
    if (static_cast<std::size_t>(mesh) >= kMeshIdCount) return false;
    mesh_ = mesh;
    return true;
}

bool MeshRenderer::SetShadowRadius(float radius) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(radius) || radius < 0.0f) return false;
    shadowRadius_ = radius;
    return true;
}

MeshInstance MeshRenderer::Instance() const {
    MeshInstance instance;
    instance.model = GetTransform().LocalToWorld() * localOffset_;
    instance.color = color_;
    instance.mesh = mesh_;
    instance.castsShadow = shadowRadius_ > 0.0f;
    instance.shadowRadius = shadowRadius_;
    return instance;
}

}  // namespace engine
