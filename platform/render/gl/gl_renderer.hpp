#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/gl/gl_mesh_pass.hpp"
#include "platform/render/gl/gl_particle_pass.hpp"
#include "platform/render/gl/gl_render_target.hpp"
#include "platform/render/gl/gl_shadow_pass.hpp"
#include "platform/render/gl/gl_sky_pass.hpp"
#include "platform/render/gl/gl_ui_pass.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

// Passes of a frame that a measuring run can leave out, to see what each one costs.
enum class GlPass : unsigned {
    Meshes = 1u << 0,
    Sky = 1u << 1,
    Shadows = 1u << 2,
    Particles = 1u << 3,
    Interface = 1u << 4,
    // The off-screen picture itself: without it a frame only clears the window and presents.
    Picture = 1u << 5,
};

struct GlRendererConfig {
    int samples = 4;  // multisampling of the picture; 0 turns it off, clamped to what GL offers
    unsigned skipped = 0;  // GlPass bits left out (measuring only)
    // The window's framebuffer has depth and alpha (the page's canvas asks for both): without
    // multisampling the picture is drawn straight on it instead of off-screen and copied.
    bool straightOnFramebuffer = false;
};

struct GlFrameStats {
    std::size_t meshDrawCalls = 0;
    std::size_t meshesDrawn = 0;     // instances that may reach the picture, the rest left out
    std::size_t figuresDrawn = 0;    // whole figures (FigureInstance)
    std::size_t trianglesDrawn = 0;  // of those instances and figures
    // The interface drawn directly, into its layer, or copied from the layer kept.
    GlUiPass::Path interfacePath = GlUiPass::Path::Direct;
};

class GlRenderer;

// OpenGL ES 3.0 renderer. Needs the context current on the calling thread (Window::Open).
// Per frame: opaque meshes, sky, blob shadows, translucent meshes, particles, interface. The
// interface and, on a single-sampled off-screen picture, the sky are kept in layers while they
// stay the same (GlUiPass, GlSkyPass).
class GlRenderer final : public Renderer {
public:
    // nullptr with a reason when a shader or the font cannot be built.
    static std::unique_ptr<GlRenderer> Create(const GlRendererConfig& config, std::string& error);
    // The renderer made a pass at a time, for a page that answers between the steps (the
    // shaders and the font's atlas take a long browser task all at once on a slow phone).
    class Making;
    // The current context draws on the CPU (Mesa's, SwiftShader and others): multisampling there
    // costs about half the frame rate. The browser masks the name GL gives (web_canvas.hpp tells
    // the real one), so the page asks IsSoftwareRasteriser with that.
    static bool OnSoftwareRasteriser();
    static bool IsSoftwareRasteriser(std::string_view rendererName);

    void BeginFrame(int framebufferWidth, int framebufferHeight) override;
    void Draw(const RenderList& list) override;
    bool ReadPixels(Image& out) override;
    // Screenshot of the last drawn picture. Drawn straight on the framebuffer, only until it is
    // presented.
    bool WritePng(const std::string& path, std::string& error);
    // The picture is drawn on the framebuffer itself (GlRendererConfig::straightOnFramebuffer).
    bool DrawsStraight() const { return target_.Straight(); }

    // For measuring text the way it will be drawn (TextLayout::Measure).
    const FontAtlas& Font() const { return ui_.Font(); }
    const GlFrameStats& Stats() const { return stats_; }

private:
    GlRenderer(GlMeshPass meshes, GlShadowPass shadows, GlSkyPass sky, GlParticlePass particles,
               GlUiPass ui, int samples, unsigned skipped, bool straight)
        : meshes_(std::move(meshes)),
          shadows_(std::move(shadows)),
          sky_(std::move(sky)),
          particles_(std::move(particles)),
          ui_(std::move(ui)),
          samples_(samples),
          skipped_(skipped),
          straight_(straight) {}
    bool Runs(GlPass pass) const { return (skipped_ & static_cast<unsigned>(pass)) == 0; }

    GlMeshPass meshes_;
    GlShadowPass shadows_;
    GlSkyPass sky_;
    GlParticlePass particles_;
    GlUiPass ui_;
    GlRenderTarget target_;
    int samples_ = 0;
    unsigned skipped_ = 0;
    bool straight_ = false;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    bool targetReady_ = false;
    GlFrameStats stats_;
    std::uint64_t frame_ = 0;  // frames drawn
    Image screenshot_;
};

// Each Step makes the next pass; Done once all are made, then Take gives the renderer.
class GlRenderer::Making {
public:
    explicit Making(const GlRendererConfig& config) : config_(config) {}
    // False with a reason in `error` when a shader or the font cannot be built.
    bool Step(std::string& error);
    bool Done() const { return ui_.has_value(); }
    std::unique_ptr<GlRenderer> Take();

private:
    GlRendererConfig config_;
    std::optional<GlMeshPass> meshes_;
    std::optional<GlShadowPass> shadows_;
    std::optional<GlSkyPass> sky_;
    std::optional<GlParticlePass> particles_;
    std::optional<GlUiPass> ui_;
};

}  // namespace engine
