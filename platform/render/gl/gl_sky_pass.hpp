#pragma once

#include <optional>
#include <string>

#include "platform/render/gl/gl_layer.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Backdrop gradient. Drawn on the far plane after the opaque meshes, so covered pixels are
// skipped; or, on a single-sampled off-screen picture, kept in a layer for as long as its colours
// and the picture's size hold, and copied in as the picture's clear: a copy there costs a
// software rasteriser about what a clear does, where shading the uncovered part costs more.
class GlSkyPass {
public:
    static std::optional<GlSkyPass> Create(std::string& error);
    void Draw(const SkyGradient& sky) const;

    // Draws the sky into its layer when its colours or the size changed. Before the picture is
    // bound. False when the driver cannot keep one: the sky is drawn then.
    bool Keep(const SkyGradient& sky, int width, int height);
    // Copies the kept sky over all of `picture`, a single-sampled framebuffer of the kept size,
    // alpha 0 included; leaves `picture` bound.
    void CopyKept(GLuint picture) const;

private:
    explicit GlSkyPass(GlProgram program) : program_(std::move(program)) {}
    // The gradient over the bound viewport, with the depth state the caller set.
    void Shade(const SkyGradient& sky) const;

    GlProgram program_;
    GLint top_ = -1, horizon_ = -1;
    GlVertexArray emptyArray_;

    GlLayer kept_;
    bool keptFilled_ = false;
    bool keptRefused_ = false;
    SkyGradient keptSky_;
    int keptWidth_ = 0, keptHeight_ = 0;
};

}  // namespace engine
