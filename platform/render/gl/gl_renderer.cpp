/*
 * Runs a whole frame through the passes and puts the picture in the window. Making builds the
 * passes step by step and hands them to the renderer. BeginFrame then sizes the target, and Draw
 * uploads the frame's data before drawing from opaque to translucent to interface. The passes
 * share GL state such as the colour and depth masks, so their order and the state set between them
 * matter. When BeginFrame leaves no usable target, Draw and ReadPixels do nothing.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/render/gl/png_writer.hpp"

namespace engine {

bool GlRenderer::OnSoftwareRasteriser() {
    // GL gives null when it cannot answer, as without a current context, and that counts as not
    // software.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr && IsSoftwareRasteriser(name);
}

// A case-sensitive search anywhere in the name, so "Google SwiftShader" matches and "swiftshader"
// does not.
bool GlRenderer::IsSoftwareRasteriser(std::string_view rendererName) {
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (rendererName.find(soft) != std::string_view::npos) return true;
    return false;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererConfig& config, std::string& error) {
    Making making(config);
    while (!making.Done())
        if (!making.Step(error)) return nullptr;
    return making.Take();
}

// Each call makes the first group still absent: meshes, then the three small passes, then the
// interface. The interface comes last because Done looks at it alone.
bool GlRenderer::Making::Step(std::string& error) {
    if (!meshes_) {
        meshes_ = GlMeshPass::Create(MeshLibrary(), error);
        return meshes_.has_value();
    }
    // The small passes together.
    if (!shadows_) {
        shadows_ = GlShadowPass::Create(error);
        if (!shadows_) return false;
        sky_ = GlSkyPass::Create(error);
        if (!sky_) return false;
        particles_ = GlParticlePass::Create(error);
        return particles_.has_value();
    }
    if (!ui_) ui_ = GlUiPass::Create(error);
    return ui_.has_value();
}

// Call only once Done is true, since each pass is taken out of its optional unchecked. It also
// empties them, so it works once. Asking for 8 samples where GL offers 4 gives 4.
std::unique_ptr<GlRenderer> GlRenderer::Making::Take() {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::clamp(config_.samples, 0, static_cast<int>(maxSamples));
    return std::unique_ptr<GlRenderer>(new GlRenderer(
        std::move(*meshes_), std::move(*shadows_), std::move(*sky_), std::move(*particles_),
        std::move(*ui_), samples, config_.skipped, config_.straightOnFramebuffer));
}

void GlRenderer::BeginFrame(int framebufferWidth, int framebufferHeight) {
    framebufferWidth_ = framebufferWidth;
    framebufferHeight_ = framebufferHeight;
    picture_ = PictureRect::Fit(framebufferWidth, framebufferHeight);
    if (picture_.width <= 0) {
        targetReady_ = false;  // minimised: nothing to draw into
        return;
    }
    // Straight drawing uses a viewport starting at (0, 0) with the picture's size, so it is
    // allowed only when the picture covers the entire framebuffer, without bars at the sides.
    const bool fills = picture_ == PictureRect{0, 0, framebufferWidth, framebufferHeight};
    std::string error;
    targetReady_ =
        target_.Resize(picture_.width, picture_.height, samples_, straight_ && fills, error);
    if (!targetReady_ && samples_ > 0) {
        // Some drivers refuse multisampled targets at odd sizes; a plain one still shows the game.
        std::fprintf(stderr, "renderer: %s; drawing without multisampling\n", error.c_str());
        // Stays at zero for later frames too, so the refused size is not tried again with samples.
        samples_ = 0;
        targetReady_ =
            target_.Resize(picture_.width, picture_.height, samples_, straight_ && fills, error);
    }
    if (!targetReady_) std::fprintf(stderr, "renderer: %s\n", error.c_str());
}

void GlRenderer::Draw(const RenderList& list) {
    if (!targetReady_) return;
    if (!Runs(GlPass::Picture)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebufferWidth_, framebufferHeight_);
        glClearColor(list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    ++frame_;
    // Instance data is uploaded before any drawing, and the interface is laid out for the
    // picture's size, not the window's.
    meshes_.Prepare(list, frame_);
    stats_.meshesDrawn = meshes_.Kept();
    stats_.figuresDrawn = meshes_.KeptFigures();
    stats_.trianglesDrawn = meshes_.KeptTriangles();
    shadows_.Prepare(list, frame_);
    particles_.Prepare(list, frame_);
    ui_.Prepare(list, frame_, target_.Width(), target_.Height());
    stats_.interfacePath = ui_.LastPath();
    if (Runs(GlPass::Interface)) ui_.DrawLayer();
    // Drawn straight on the page's canvas the sky is drawn afresh: SwiftShader copies into the
    // canvas at about a third of a bare frame, the gradient at a tenth of that.
    const bool keptSky = Runs(GlPass::Sky) && !target_.Multisampled() && !target_.Straight() &&
                         sky_.Keep(list.sky, target_.Width(), target_.Height());

    // Comes after the interface and sky layers are dealt with, so the framebuffer and viewport set
    // here hold for the passes below.
    target_.BindForDrawing();
    // glClear obeys the write masks, and the previous frame ended with alpha writes off, so they
    // are opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Alpha starts opaque: the shadow pass gathers where its blobs leave the ground lit there, and
    // leaves it opaque again.
    glClearColor(list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(keptSky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // After the clear: a browser clears its canvas when a frame first draws or clears on it, so a
    // copy made before would be wiped.
    if (keptSky) sky_.CopyKept(target_.DrawingFramebuffer());
    // Meshes must not disturb the alpha that the shadow pass works with.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (Runs(GlPass::Meshes)) meshes_.DrawOpaque(list);
    stats_.meshDrawCalls = meshes_.DrawCalls();

    if (Runs(GlPass::Sky) && !keptSky) sky_.Draw(list.sky);
    if (Runs(GlPass::Shadows)) shadows_.Draw(list, target_.Width(), target_.Height());

    // Sets the state in full again, as the passes since the opaque meshes use their own.
    // Translucent surfaces test depth without writing it, so they do not hide what is blended
    // after them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (Runs(GlPass::Meshes)) meshes_.DrawTranslucent(list);
    stats_.meshDrawCalls = meshes_.DrawCalls();

    if (Runs(GlPass::Particles)) particles_.Draw(list);
    if (Runs(GlPass::Interface)) ui_.Draw(target_.Width(), target_.Height());

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Resolve goes first, because Present copies from the resolved framebuffer.
    target_.Resolve();
    target_.Present(framebufferWidth_, framebufferHeight_, picture_);
}

bool GlRenderer::ReadPixels(Image& out) {
    return targetReady_ && target_.Read(out);
}

bool GlRenderer::WritePng(const std::string& path, std::string& error) {
    if (!ReadPixels(screenshot_)) {
        error = "nothing drawn yet to write to '" + path + "'";
        return false;
    }
    // The qualifier is needed because inside the class the plain name finds this method. The
    // screenshot is a member, so its pixel buffer can be reused by the next one.
    return engine::WritePng(screenshot_, path, error);
}

}  // namespace engine
