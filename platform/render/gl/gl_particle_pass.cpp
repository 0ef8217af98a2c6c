/*
 * Draws all the particles as camera-facing quads in one instanced call. Prepare turns the render
 * list into an array of instances and uploads it to the quad's buffer, and Draw then sets the
 * blend state and camera uniforms and draws as many quads as were staged. Prepare must therefore
 * run before Draw in each frame. The vertex shader spreads each quad along the camera's axes, and
 * the fragment shader rounds it into a disc when asked.
 */
#include "platform/render/gl/gl_particle_pass.hpp"

#include <cstddef>

namespace engine {
namespace {

// Local distance 1 from the centre is half of aPositionSize.w in the world, so a particle of size
// 0.4 reaches 0.2 along each axis.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
flat out float vShape;
void main() {
    vLocal = aCorner;
    vColor = aColor;
    vShape = aShape;
    vec3 world = aPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aPositionSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A shape below 0.5 is cut to a disc whose rim fades over about two pixels: where d grows by 0.1 a
// pixel, coverage falls from 1 at d = 0.8 to 0 at d = 1. Other shapes fill the quad.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
flat in float vShape;
out vec4 oColor;
void main() {
    float coverage = 1.0;
    if (vShape < 0.5) {
        float d = length(vLocal);
        coverage = 1.0 - smoothstep(1.0 - 2.0 * fwidth(d), 1.0, d);
    }
    if (coverage <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

// Float counts and order follow shader locations 1 to 3, so a change to Instance must be matched
// here and in the vertex shader.
GlParticlePass::GlParticlePass(GlProgram program)
    : program_(std::move(program)),
      quad_(sizeof(Instance), {{4, offsetof(Instance, positionSize)},
                               {4, offsetof(Instance, color)},
                               {1, offsetof(Instance, shape)}}) {}

std::optional<GlParticlePass> GlParticlePass::Create(std::string& error) {
    auto program = GlProgram::Build("particle", kVertexShader, kFragmentShader, error);
    if (!program) return std::nullopt;
    GlParticlePass pass(std::move(*program));
    pass.viewProjection_ = pass.program_.Uniform("uViewProjection");
    pass.right_ = pass.program_.Uniform("uRight");
    pass.up_ = pass.program_.Uniform("uUp");

    return pass;
}

void GlParticlePass::Prepare(const RenderList& list, std::uint64_t frame) {
    staged_.clear();
    for (const auto& particle : list.particles) {
        // Particles with no size or no opacity would add nothing to the picture, so they take no
        // instance.
        if (particle.size <= 0.0f || particle.color.a <= 0.0f) continue;
        staged_.push_back({glm::vec4(particle.position, particle.size), particle.color,
                           particle.shape == ParticleShape::Disc ? 0.0f : 1.0f});
    }
    quad_.Upload(staged_.data(), staged_.size(), frame);
}

void GlParticlePass::Draw(const RenderList& list) const {
    if (staged_.empty()) return;
    // Depth is tested but not written: nearer meshes hide particles, while unsorted particles
    // cannot cut holes in each other. The depth mask stays off afterwards, and the renderer turns
    // it back on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    // The camera's right and up axes in world space are the first two rows of the view matrix.
    const glm::mat4& view = list.camera.view;
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    glUniform3fv(right_, 1, &right[0]);
    glUniform3fv(up_, 1, &up[0]);
    quad_.Draw(staged_.size());
}

}  // namespace engine
