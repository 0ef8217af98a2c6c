#include "platform/render/gl/gl_shadow_pass.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_fullscreen.hpp"

namespace engine {
namespace {

const char* kBlobVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;  // x, z, radius, strength
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aCorner;
    vStrength = aBlob.w;
    // Lifted a little so the ground plane at y = 0 does not hide it.
    vec3 world = vec3(aBlob.x + aCorner.x * aBlob.z, 0.02, aBlob.y + aCorner.y * aBlob.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kBlobFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vStrength;
out vec4 oColor;
void main() {
    float d = length(vLocal);
    oColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

const char* kDarkenFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec3 uShadowColor;
out vec4 oColor;
void main() { oColor = vec4(uShadowColor, 1.0); }
)";

// Shadows fade out as their caster rises: gone at this many radii above the ground.
constexpr float kFadeHeightInRadii = 4.0f;

}  // namespace

GlShadowPass::GlShadowPass(GlProgram blobs, GlProgram darken)
    : blobs_(std::move(blobs)),
      darken_(std::move(darken)),
      blobQuad_(sizeof(Blob), {{4, offsetof(Blob, centreRadiusStrength)}}) {}

std::optional<GlShadowPass> GlShadowPass::Create(std::string& error) {
    auto blobs = GlProgram::Build("shadow blob", kBlobVertexShader, kBlobFragmentShader, error);
    if (!blobs) return std::nullopt;
    auto darken =
        GlProgram::Build("shadow darken", kFullscreenVertexShader, kDarkenFragmentShader, error);
    if (!darken) return std::nullopt;
    GlShadowPass pass(std::move(*blobs), std::move(*darken));
    pass.viewProjection_ = pass.blobs_.Uniform("uViewProjection");
    pass.shadowColor_ = pass.darken_.Uniform("uShadowColor");

    pass.emptyArray_ = MakeVertexArray();
    return pass;
}

void GlShadowPass::Prepare(const RenderList& list) {
    staged_.clear();
    const float strength = std::clamp(list.light.shadowStrength, 0.0f, 1.0f);
    if (strength <= 0.0f) return;
    for (const auto& instance : list.meshes) {
        if (!instance.castsShadow || instance.shadowRadius <= 0.0f || instance.color.a <= 0.0f) {
            continue;
        }
        const glm::vec3 origin(instance.model[3]);
        const float fade = 1.0f - origin.y / (instance.shadowRadius * kFadeHeightInRadii);
        if (fade <= 0.0f) continue;
        const float alpha = strength * std::min(fade, 1.0f) * std::min(instance.color.a, 1.0f);
        staged_.push_back({{origin.x, origin.z, instance.shadowRadius, alpha}});
    }
    blobQuad_.Upload(staged_.data(), staged_.size());
}

void GlShadowPass::Draw(const RenderList& list) const {
    if (staged_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    // Coverage into alpha only, keeping the strongest blob per pixel.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glBlendEquation(GL_MAX);
    blobs_.Use();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    blobQuad_.Draw(staged_.size());

    // colour = shadow * coverage + colour * (1 - coverage)
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
    glDisable(GL_DEPTH_TEST);
    darken_.Use();
    glUniform3fv(shadowColor_, 1, &list.light.shadowColor[0]);
    glBindVertexArray(emptyArray_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
