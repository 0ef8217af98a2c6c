/*
 * Walks the scene's picture list and copies out an instance for each visible mesh. The Append
 * functions match a component's exact type and report whether it was theirs, so a caller can try
 * them in turn.
 */
#include "platform/render/scene_renderer.hpp"

#include <typeinfo>

#include "platform/core/scene.hpp"
#include "platform/render/figure_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

bool SceneRenderer::AppendMesh(const Component& component, RenderList& out) {
    // MeshRenderer is final: an exact type match is a cheap dynamic_cast.
    if (typeid(component) != typeid(MeshRenderer)) return false;
    const auto& renderer = static_cast<const MeshRenderer&>(component);
    if (renderer.IsVisible()) out.meshes.push_back(renderer.Instance());
    return true;
}

bool SceneRenderer::AppendFigure(const Component& component, RenderList& out) {
    if (typeid(component) != typeid(FigureRenderer)) return false;
    out.figures.push_back(static_cast<const FigureRenderer&>(component).Instance());
    return true;
}

void SceneRenderer::CollectMeshes(Scene& scene, RenderList& out) {
    // The result is dropped: components of other types, figure renderers included, just add
    // nothing here.
    scene.ForEachInPicture([&](const Component& c) { AppendMesh(c, out); });
}

}  // namespace engine
