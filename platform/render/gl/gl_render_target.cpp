/*
 * Owns the framebuffers the picture is drawn into and moves the result to the window. Resize picks
 * one of three layouts: the window's own framebuffer, a single-sampled one, or a multisampled one
 * with a single-sampled copy beside it. A frame then goes through BindForDrawing, the drawing
 * itself, Resolve and Present, in that order, because Present and Read take their pixels from the
 * resolved copy unless the picture is drawn straight on the window.
 */
#include "platform/render/gl/gl_render_target.hpp"

#include <algorithm>

namespace engine {
namespace {

// Judges whichever framebuffer is bound to the target at the moment, so it has to run after the
// attachments are made and before another is bound. The error is written only on failure.
bool Complete(GLenum target, const char* what, std::string& error) {
    const GLenum status = glCheckFramebufferStatus(target);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    error = std::string(what) + " framebuffer incomplete (status " + std::to_string(status) + ")";
    return false;
}

}  // namespace

bool GlRenderTarget::Resize(int width, int height, int samples, bool straight, std::string& error) {
    // GL refuses texture storage with a zero side, so each side is at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Samples win over straight: with samples = 4 a request for straight falls back to the
    // off-screen way.
    straight = straight && samples == 0;
    // Drawn straight there is no resolved framebuffer, so its absence must not count as a reason
    // to allocate again.
    if (width == width_ && height == height_ && samples == samples_ && straight == straight_ &&
        (straight || resolved_.Get() != 0)) {
        return true;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    straight_ = straight;
    if (straight) {
        // Nothing of its own: the window's framebuffer holds the picture.
        multisampled_.Reset();
        multisampledColor_.Reset();
        depth_.Reset();
        resolved_.Reset();
        resolvedColor_.Reset();
        return true;
    }

    resolvedColor_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, resolvedColor_.Get());
    // Texture storage made this way cannot change size, hence a new texture for each new size.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // This framebuffer stays bound below, where it either receives the depth buffer or is checked
    // with colour alone.
    resolved_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           resolvedColor_.Get(), 0);

    depth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Get());
    if (samples > 0) {
        // Depth and colour need the same sample count for the framebuffer to be complete. The
        // resolved copy gets no depth, as only colour is resolved.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        multisampledColor_ = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_.Get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        if (!Complete(GL_FRAMEBUFFER, "resolve", error)) return false;
        multisampled_ = MakeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  multisampledColor_.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.Get());
        if (!Complete(GL_FRAMEBUFFER, "multisampled", error)) return false;
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        multisampledColor_.Reset();
        multisampled_.Reset();
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.Get());
        if (!Complete(GL_FRAMEBUFFER, "picture", error)) return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlRenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, DrawingFramebuffer());
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
    if (multisampled_.Get() == 0) return;
    // GL ES allows a multisampled blit only between equal rectangles and matching colour formats,
    // so both sides are RGBA8 at the picture's size; any scaling waits for Present.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.Get());
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlRenderTarget::Present(int framebufferWidth, int framebufferHeight,
                             const PictureRect& picture) const {
    if (straight_) return;  // on the framebuffer already, and left opaque
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.Get());
    // An equal size is copied pixel for pixel, otherwise the copy is filtered. An 800 wide picture
    // at x = 100 covers columns 100 to 899, since the far edge is exclusive.
    const bool sameSize = picture.width == width_ && picture.height == height_;
    glBlitFramebuffer(0, 0, width_, height_, picture.x, picture.y, picture.x + picture.width,
                      picture.y + picture.height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives tightly packed RGBA rows, top row first. False, with the image untouched, before any
// target has been made.
bool GlRenderTarget::Read(Image& out) const {
    if (resolved_.Get() == 0 && !straight_) return false;
    out.width = width_;
    out.height = height_;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    out.rgba.resize(row * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, straight_ ? 0 : resolved_.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; the alpha channel carries shadow coverage, not transparency.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(out.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         out.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         out.rgba.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
