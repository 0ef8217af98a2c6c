#include "platform/render/picture_bounds.hpp"

#include <typeinfo>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/figure_renderer.hpp"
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
    // Exact type matches: both are final, and a cheap dynamic_cast.
    const std::type_info& type = typeid(component);
    const bool mesh = type == typeid(MeshRenderer);
    const bool figure = type == typeid(FigureRenderer);
    if (hidden_) {
        // Only meshes and figures: a particle effect below keeps its own reach.
        if (IsBelow(component.Owner(), *hidden_)) return mesh || figure;
        hidden_ = nullptr;
    }
    if (figure_) {
        if (IsBelow(component.Owner(), *figure_)) return mesh;
        figure_ = nullptr;
    }
    if (figure) {
        figure_ = &component.Owner();
        return false;
    }
    if (type != typeid(PictureBounds)) return false;
    const auto& bounds = static_cast<const PictureBounds&>(component);
    if (inView_ && bounds.OutsideView(viewProjection_)) hidden_ = &component.Owner();
    return true;
}

}  // namespace engine
