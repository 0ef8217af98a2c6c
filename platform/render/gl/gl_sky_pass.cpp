/*
 * Paints a vertical two-colour gradient with one full-screen triangle drawn without vertex
 * buffers. It writes alpha 0, so the backdrop adds nothing to the coverage that the shadow pass
 * keeps in that channel.
 */
#include "platform/render/gl/gl_sky_pass.hpp"

#include "platform/render/gl/gl_fullscreen.hpp"

namespace engine {
namespace {

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() { oColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vUv.y)), 0.0); }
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

void GlSkyPass::Draw(const SkyGradient& sky) const {
    glEnable(GL_DEPTH_TEST);
    // LEQUAL, not LESS, lets far-plane fragments pass where the depth buffer still holds a clear
    // value of 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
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
