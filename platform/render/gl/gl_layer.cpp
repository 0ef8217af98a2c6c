/*
 * Keeps an RGBA8 texture and the framebuffer that draws into it, both remade by Resize, which must
 * succeed before Bind is of use.
 */
#include "platform/render/gl/gl_layer.hpp"

namespace engine {

bool GlLayer::Resize(int width, int height, std::string& error) {
    // A failed attempt resets the framebuffer, so the next call tries again even at the same size.
    if (width == width_ && height == height_ && framebuffer_.Get() != 0) return true;
    width_ = width;
    height_ = height;
    // Storage from glTexStorage2D cannot change size, so a new size needs a new texture.
    color_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color_.Get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Get(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    framebuffer_.Reset();
    error = "layer framebuffer incomplete (status " + std::to_string(status) + ")";
    return false;
}

void GlLayer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glViewport(0, 0, width_, height_);
}

}  // namespace engine
