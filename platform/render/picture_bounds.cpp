#include "platform/render/picture_bounds.hpp"

#include <typeinfo>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/figure_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
namespace {

// Up the transforms, whose parents are at hand: a crowd's picture list asks this of every limb.
bool IsBelow(const SceneObject& object, const SceneObject& root) {
    const Transform* top = &root.GetTransform();
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t == top) return true;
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
