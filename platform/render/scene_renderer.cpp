#include "platform/render/scene_renderer.hpp"

#include <typeinfo>

#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

void SceneRenderer::CollectMeshes(const Scene& scene, RenderList& out) {
    for (SceneObject* root : scene.Roots()) {
        root->ForEachInHierarchy(
            [&](SceneObject& object) {
                for (const auto& component : object.Components()) {
                    // MeshRenderer is final: an exact type match is a cheap dynamic_cast.
                    const Component& c = *component;
                    if (typeid(c) != typeid(MeshRenderer)) continue;
                    const auto& renderer = static_cast<const MeshRenderer&>(*component);
                    if (renderer.IsVisible()) out.meshes.push_back(renderer.Instance());
                }
            },
            /*includeHidden=*/false);
    }
}

}  // namespace engine
