#pragma once

#include <string>

#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_rect.hpp"

namespace engine {

// The picture is drawn off-screen at its own size (multisampled when asked), then resolved and
// copied into the window. Screenshots read the resolved copy, so they work for hidden
// windows too.
class GlRenderTarget {
public:
    // Reallocates only when the size changes. False with a reason when the driver refuses.
    bool Resize(int width, int height, int samples, std::string& error);
    void BindForDrawing() const;
    // Multisampled picture to the readable copy; a no-op without multisampling.
    void Resolve() const;
    // Copies the picture into `picture` of the window's framebuffer.
    void Present(int framebufferWidth, int framebufferHeight, const PictureRect& picture) const;
    bool Read(Image& out) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    GlFramebuffer multisampled_;  // absent without multisampling
    GlRenderbuffer multisampledColor_;
    GlRenderbuffer depth_;
    GlFramebuffer resolved_;
    GlTexture resolvedColor_;
};

}  // namespace engine
