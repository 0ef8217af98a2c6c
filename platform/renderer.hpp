#pragma once

#include "platform/image.hpp"
#include "platform/picture_rect.hpp"
#include "platform/render_list.hpp"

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
