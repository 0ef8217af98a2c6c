#pragma once

#include "platform/render/renderer.hpp"

namespace engine {

// For headless runs: keeps the picture size so layout code works, draws nothing.
class NullRenderer final : public Renderer {
public:
    void BeginFrame(int framebufferWidth, int framebufferHeight) override;
    void Draw(const RenderList& list) override;
    bool ReadPixels(Image& out) override;
};

}  // namespace engine
