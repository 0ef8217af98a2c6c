/*
 * Computes the picture rect each frame and discards everything submitted for drawing.
 */
#include "platform/render/null_renderer.hpp"

namespace engine {

void NullRenderer::BeginFrame(int framebufferWidth, int framebufferHeight) {
    picture_ = PictureRect::Fit(framebufferWidth, framebufferHeight);
}

void NullRenderer::Draw(const RenderList&) {}

bool NullRenderer::ReadPixels(Image& out) {
    // Resets the caller's image, so no earlier picture survives the failure.
    out = {};
    return false;
}

}  // namespace engine
