#pragma once

#include <string>

#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_rect.hpp"

namespace engine {

// The picture is drawn off-screen at its own size (multisampled when asked), then resolved and
// copied into the window. Screenshots read the resolved copy, so they work for hidden
// windows too.
//
// Or, where the window's framebuffer has depth and alpha and the picture fills it unmultisampled,
// straight on the framebuffer: a software rasteriser (the browser's, on a phone-sized canvas at
// three pixels a CSS pixel) spends about a third of a bare frame copying the picture across.
// Screenshots then read the framebuffer, so they must follow the draw before it is presented.
class GlRenderTarget {
public:
    // Reallocates only when the size or the way changes. False with a reason when the driver
    // refuses. `straight`: draw on the window's framebuffer (samples must be 0).
    bool Resize(int width, int height, int samples, bool straight, std::string& error);
    void BindForDrawing() const;
    GLuint DrawingFramebuffer() const {
        return straight_ ? 0 : multisampled_.Get() != 0 ? multisampled_.Get() : resolved_.Get();
    }
    bool Multisampled() const { return multisampled_.Get() != 0; }
    // Multisampled picture to the readable copy; a no-op without multisampling.
    void Resolve() const;
    // Copies the picture into `picture` of the window's framebuffer; nothing to do drawn straight
    // on it (the shadow pass leaves its alpha opaque, as the page shows it).
    void Present(int framebufferWidth, int framebufferHeight, const PictureRect& picture) const;
    bool Read(Image& out) const;
    bool Straight() const { return straight_; }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    bool straight_ = false;
    GlFramebuffer multisampled_;  // absent without multisampling
    GlRenderbuffer multisampledColor_;
    GlRenderbuffer depth_;
    GlFramebuffer resolved_;
    GlTexture resolvedColor_;
};

}  // namespace engine
