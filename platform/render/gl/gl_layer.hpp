#pragma once

#include <string>

#include "platform/render/gl/gl_handle.hpp"

namespace engine {

// A single-sampled colour texture to draw into once and copy from many frames.
class GlLayer {
public:
    // Reallocates only when the size changes. False with a reason when the driver refuses.
    bool Resize(int width, int height, std::string& error);
    // Binds it for drawing, viewport over all of it.
    void Bind() const;
    GLuint Texture() const { return color_.Get(); }
    GLuint Framebuffer() const { return framebuffer_.Get(); }

private:
    int width_ = 0, height_ = 0;
    GlTexture color_;
    GlFramebuffer framebuffer_;
};

}  // namespace engine
