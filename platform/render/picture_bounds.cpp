#include "platform/render/picture_bounds.hpp"

#include <typeinfo>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
namespace {

bool IsBelow(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

bool PictureBounds::OutsideView(const glm::mat4& viewProjection) const {
    return box_.OutsideClip(viewProjection * GetTransform().LocalToWorld());
}

bool PictureCull::LeavesOut(const Component& component) {
    if (hidden_) {
        // Only meshes: a particle effect below keeps its own reach.
        if (IsBelow(component.Owner(), *hidden_)) return typeid(component) == typeid(MeshRenderer);
        hidden_ = nullptr;
    }
    // PictureBounds is final: an exact type match is a cheap dynamic_cast.
    if (typeid(component) != typeid(PictureBounds)) return false;
    const auto& bounds = static_cast<const PictureBounds&>(component);
    if (bounds.OutsideView(viewProjection_)) hidden_ = &component.Owner();
    return true;
}

}  // namespace engine
