#pragma once
// One frame's render list from the scene: the main camera, the sky and light of the scene's
// look, every mesh, every living particle and the interface.
//
// The game's screen is the camera module's (the 1080 x 1920 reference screen), so the
// interface arrives in its pixels; FitInterface turns them into pixels of the window's picture,
// where the renderer draws them.

#include <glm/vec2.hpp>

#include "app/scene_file/scene_data.hpp"
#include "platform/render/render_list.hpp"

namespace engine {
class Scene;
}

namespace app {

class FrameBuilder {
public:
    // Clears `list` and fills it for the current state of the scene. Draws the interface (and
    // runs the scene's interface pass) once per call.
    static void Build(engine::Scene& scene, const SceneData& data, glm::ivec2 screen,
                      glm::ivec2 picture, engine::RenderList& list);

    // The sky, the light and the shadows of the scene's look.
    static void ApplyLook(const SceneData& data, engine::RenderList& list);
    // Adds the instance of every visible mesh renderer and the living particles of every shown
    // particle effect, in scene order. With `inView`, the meshes below bounds outside the view
    // of list.camera are left out (a caller that sets the camera afterwards lists everything).
    static void CollectMeshesAndParticles(engine::Scene& scene, engine::RenderList& list,
                                          bool inView = false);
    // Scales interface rectangles, font sizes and outlines from screen to picture pixels.
    static void FitInterface(engine::RenderList& list, glm::ivec2 screen, glm::ivec2 picture);
};

}  // namespace app
