/*
 * Shades a vertical gradient with one full-screen triangle, either straight into the bound picture
 * through Draw or into a kept layer through Keep, from which CopyKept blits it. CopyKept depends
 * on a Keep that returned true, since it takes both the layer and the size from there.
 */
#include "platform/render/gl/gl_sky_pass.hpp"

#include <cstdio>

#include "platform/render/gl/gl_fullscreen.hpp"

namespace engine {
namespace {

// The smoothstep flattens the blend near both ends: a quarter of the way up, only about 0.16 of
// the top colour is mixed in.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() { oColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vUv.y)), 1.0); }
)";

}  // namespace

std::optional<GlSkyPass> GlSkyPass::Create(std::string& error) {
    auto program = GlProgram::Build("sky", kFullscreenVertexShader, kFragmentShader, error);
    if (!program) return std::nullopt;
    GlSkyPass pass(std::move(*program));
    pass.top_ = pass.program_.Uniform("uTop");
    pass.horizon_ = pass.program_.Uniform("uHorizon");
    pass.emptyArray_ = MakeVertexArray();
    return pass;
}

bool GlSkyPass::Keep(const SkyGradient& sky, int width, int height) {
    // A refusal is final: later calls stop here, so the resize is not tried again and the message
    // is printed once.
    if (keptRefused_) return false;
    if (keptFilled_ && sky.top == keptSky_.top && sky.horizon == keptSky_.horizon &&
        width == keptWidth_ && height == keptHeight_) {
        return true;
    }
    std::string error;
    if (!kept_.Resize(width, height, error)) {
        std::fprintf(stderr, "renderer: %s; drawing the sky every frame\n", error.c_str());
        keptRefused_ = true;
        return false;
    }
    kept_.Bind();
    // Opened for alpha as well, since an earlier pass may have left it masked and the layer's
    // alpha is copied along with its colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The layer has no depth: the far plane passes as it does over the cleared picture.
    glDisable(GL_DEPTH_TEST);
    Shade(sky);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    keptFilled_ = true;
    keptSky_ = sky;
    keptWidth_ = width;
    keptHeight_ = height;
    return true;
}

void GlSkyPass::CopyKept(GLuint picture) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
    glBlitFramebuffer(0, 0, keptWidth_, keptHeight_, 0, 0, keptWidth_, keptHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
}

void GlSkyPass::Draw(const SkyGradient& sky) const {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, because the far plane ties with the cleared depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    Shade(sky);
}

void GlSkyPass::Shade(const SkyGradient& sky) const {
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.Use();
    glUniform3fv(top_, 1, &sky.top[0]);
    glUniform3fv(horizon_, 1, &sky.horizon[0]);
    glBindVertexArray(emptyArray_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
