#pragma once
// Turns what a scene shows into the render list's 3D part.

#include "platform/render/render_list.hpp"

namespace engine {

class Component;
class Scene;

class SceneRenderer {
public:
    // Appends an instance for every visible MeshRenderer on an object active in the scene, in
    // scene order; templates are never drawn. It reads the scene's list of what is drawn in the
    // picture, not the whole tree. Allocates nothing once `out` has grown to the scene's size.
    static void CollectMeshes(Scene& scene, RenderList& out);
    // What CollectMeshes adds for one component: a visible MeshRenderer's instance. Whether it
    // was a MeshRenderer (visible or not), so a pass of its own can skip further checks.
    static bool AppendMesh(const Component& component, RenderList& out);
    // Likewise a FigureRenderer's instance. CollectMeshes lists the meshes of figures one by
    // one instead; a frame that lists figures leaves their meshes out (PictureCull).
    static bool AppendFigure(const Component& component, RenderList& out);
};

}  // namespace engine
