#pragma once
// Module render (platform/render/): the render list, renderers (null and, in gl/, OpenGL ES 3 with
// its window and browser canvas), meshes, the camera, the scene renderer, pictures. May include:
// animation/ and the modules below it.

#include "platform/render/image.hpp"
#include "platform/render/picture_rect.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Draws one RenderList per frame into the 9:16 picture of the framebuffer.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Framebuffer size in pixels; sets Picture() for this frame.
    virtual void BeginFrame(int framebufferWidth, int framebufferHeight) = 0;
    virtual void Draw(const RenderList& list) = 0;
    // The last drawn picture; false when there is nothing to read (headless).
    virtual bool ReadPixels(Image& out) = 0;

    const PictureRect& Picture() const { return picture_; }

protected:
    PictureRect picture_;
};

}  // namespace engine
