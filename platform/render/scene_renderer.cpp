#include "platform/render/scene_renderer.hpp"

#include <typeinfo>

#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

bool SceneRenderer::AppendMesh(const Component& component, RenderList& out) {
    // MeshRenderer is final: an exact type match is a cheap dynamic_cast.
    if (typeid(component) != typeid(MeshRenderer)) return false;
    const auto& renderer = static_cast<const MeshRenderer&>(component);
    if (renderer.IsVisible()) out.meshes.push_back(renderer.Instance());
    return true;
}

void SceneRenderer::CollectMeshes(Scene& scene, RenderList& out) {
    scene.ForEachInPicture([&](const Component& c) { AppendMesh(c, out); });
}

}  // namespace engine
