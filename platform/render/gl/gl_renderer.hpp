#pragma once

#include <memory>
#include <string>

#include "platform/render/gl/gl_mesh_pass.hpp"
#include "platform/render/gl/gl_particle_pass.hpp"
#include "platform/render/gl/gl_render_target.hpp"
#include "platform/render/gl/gl_shadow_pass.hpp"
#include "platform/render/gl/gl_sky_pass.hpp"
#include "platform/render/gl/gl_ui_pass.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

struct GlRendererConfig {
    int samples = 4;  // multisampling of the picture; 0 turns it off, clamped to what GL offers
};

struct GlFrameStats {
    std::size_t meshDrawCalls = 0;
};

// OpenGL ES 3.0 renderer. Needs the context current on the calling thread (Window::Open).
// Per frame: opaque meshes, sky, blob shadows, translucent meshes, particles, interface.
class GlRenderer final : public Renderer {
public:
    // nullptr with a reason when a shader or the font cannot be built.
    static std::unique_ptr<GlRenderer> Create(const GlRendererConfig& config, std::string& error);
    // The current context draws on the CPU (Mesa's, SwiftShader and others): multisampling there
    // costs about half the frame rate.
    static bool OnSoftwareRasteriser();

    void BeginFrame(int framebufferWidth, int framebufferHeight) override;
    void Draw(const RenderList& list) override;
    bool ReadPixels(Image& out) override;
    // Screenshot of the last drawn picture.
    bool WritePng(const std::string& path, std::string& error);

    // For measuring text the way it will be drawn (TextLayout::Measure).
    const FontAtlas& Font() const { return ui_.Font(); }
    const GlFrameStats& Stats() const { return stats_; }

private:
    GlRenderer(GlMeshPass meshes, GlShadowPass shadows, GlSkyPass sky, GlParticlePass particles,
               GlUiPass ui, int samples)
        : meshes_(std::move(meshes)),
          shadows_(std::move(shadows)),
          sky_(std::move(sky)),
          particles_(std::move(particles)),
          ui_(std::move(ui)),
          samples_(samples) {}

    GlMeshPass meshes_;
    GlShadowPass shadows_;
    GlSkyPass sky_;
    GlParticlePass particles_;
    GlUiPass ui_;
    GlRenderTarget target_;
    int samples_ = 0;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    bool targetReady_ = false;
    GlFrameStats stats_;
    Image screenshot_;
};

}  // namespace engine
