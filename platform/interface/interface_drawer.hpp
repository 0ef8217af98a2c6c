#pragma once
// Fills the interface part of a frame's render list. Call it from the frame's draw in place of
// Scene::RunInterfaceDraw: it runs that pass itself (components' OnInterfaceDraw, where
// immediate labels are made), then appends every shown world-space canvas as the main camera
// sees it, then every shown screen-space canvas in draw order, then the immediate labels on top.
//
// A canvas is drawn depth first, an object before its children and the components of one
// object in their order: images become quads (colour times the fade groups' opacity), labels
// become text items. Fully transparent or empty items are left out.

#include <glm/mat4x4.hpp>

namespace engine {

class Canvas;
class Scene;
struct RenderList;

class InterfaceDrawer {
public:
    static void Draw(Scene& scene, RenderList& list);
    // One canvas alone (tests, or a caller with its own order); `toScreen` takes the canvas's
    // world to screen pixels: none for a screen-space canvas.
    static void DrawCanvas(Canvas& canvas, const glm::mat4& toScreen, RenderList& list);
};

}  // namespace engine
