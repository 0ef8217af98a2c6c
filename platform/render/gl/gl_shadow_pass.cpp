/*
 * Darkens the ground under casters in two steps that talk through the picture's alpha channel.
 * Prepare turns the list's casters into blob instances and uploads them; Draw then writes how much
 * light the blobs leave into alpha and blends the shadow colour over the picture by it. Prepare
 * has to run first, because Draw takes its instance count and its footprint from the staged blobs,
 * while camera and shadow colour come from the list passed to Draw.
 */
#include "platform/render/gl/gl_shadow_pass.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_fullscreen.hpp"
#include "platform/render/shadow_footprint.hpp"

namespace engine {
namespace {

// The corner is passed on unscaled, so in the fragment shader a distance of 1 is the rim of the
// disc whatever its radius. The second component of aBlob is world z, which is why aBlob.y lands
// in the third coordinate.
const char* kBlobVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;  // x, z, radius, strength
uniform mat4 uViewProjection;
uniform float uHeight;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aCorner;
    vStrength = aBlob.w;
    vec3 world = vec3(aBlob.x + aCorner.x * aBlob.z, uHeight, aBlob.y + aCorner.y * aBlob.z);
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
    oColor = vec4(0.0, 0.0, 0.0, 1.0 - vStrength * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// Shared by both ways of darkening. The alpha of 1.0 is what makes the picture opaque again.
const char* kDarkenFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec3 uShadowColor;
out vec4 oColor;
void main() { oColor = vec4(uShadowColor, 1.0); }
)";

// Lifted a little so the ground plane at y = 0 does not hide them.
constexpr float kBlobHeight = 0.02f;
// Shadows fade out as their caster rises: gone at this many radii above the ground.
constexpr float kFadeHeightInRadii = 4.0f;

}  // namespace

GlShadowPass::GlShadowPass(GlProgram blobs, GlProgram darkenBlobs, GlProgram darken)
    : blobs_(std::move(blobs)),
      darkenBlobs_(std::move(darkenBlobs)),
      darken_(std::move(darken)),
      blobQuad_(sizeof(Blob), {{4, offsetof(Blob, centreRadiusStrength)}},
                GlInstancedQuad::Outline::Octagon) {}

// Needs a current GL context. The heights are set once here because uniform values stay with their
// program, but glUniform writes to the program in use, hence the Use before each.
std::optional<GlShadowPass> GlShadowPass::Create(std::string& error) {
    auto blobs = GlProgram::Build("shadow blob", kBlobVertexShader, kBlobFragmentShader, error);
    if (!blobs) return std::nullopt;
    auto darkenBlobs =
        GlProgram::Build("shadow darken blobs", kBlobVertexShader, kDarkenFragmentShader, error);
    if (!darkenBlobs) return std::nullopt;
    auto darken =
        GlProgram::Build("shadow darken", kFullscreenVertexShader, kDarkenFragmentShader, error);
    if (!darken) return std::nullopt;
    GlShadowPass pass(std::move(*blobs), std::move(*darkenBlobs), std::move(*darken));
    pass.viewProjection_ = pass.blobs_.Uniform("uViewProjection");
    pass.blobsViewProjection_ = pass.darkenBlobs_.Uniform("uViewProjection");
    pass.blobsShadowColor_ = pass.darkenBlobs_.Uniform("uShadowColor");
    pass.shadowColor_ = pass.darken_.Uniform("uShadowColor");
    pass.blobs_.Use();
    glUniform1f(pass.blobs_.Uniform("uHeight"), kBlobHeight);
    pass.darkenBlobs_.Use();
    glUniform1f(pass.darkenBlobs_.Uniform("uHeight"), kBlobHeight);
    glUseProgram(0);

    pass.emptyArray_ = MakeVertexArray();
    return pass;
}

// Staging is cleared before the strength test, so with shadows off Draw finds nothing and returns.
void GlShadowPass::Prepare(const RenderList& list, std::uint64_t frame) {
    staged_.clear();
    const float strength = std::clamp(list.light.shadowStrength, 0.0f, 1.0f);
    if (strength <= 0.0f) return;
    auto cast = [&](glm::vec3 origin, float radius, float casterAlpha) {
        if (radius <= 0.0f || casterAlpha <= 0.0f) return;
        // With a radius of 0.5 the shadow is gone at height 2 and at half strength at height 1. An
        // origin below the ground gives more than 1, which the min on the next step cuts back.
        const float fade = 1.0f - origin.y / (radius * kFadeHeightInRadii);
        if (fade <= 0.0f) return;
        const float alpha = strength * std::min(fade, 1.0f) * std::min(casterAlpha, 1.0f);
        staged_.push_back({{origin.x, origin.z, radius, alpha}});
    };
    // Column 3 of a model matrix is its translation, taken here as the caster's origin.
    for (const auto& instance : list.meshes)
        if (instance.castsShadow)
            cast(glm::vec3(instance.model[3]), instance.shadowRadius, instance.color.a);
    for (const auto& figure : list.figures)
        cast(figure.shadowOrigin, figure.shadowRadius, figure.shadowAlpha);
    blobQuad_.Upload(staged_.data(), staged_.size(), frame);
}

void GlShadowPass::Draw(const RenderList& list, int pictureWidth, int pictureHeight) const {
    if (staged_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The blobs test against the scene's depth without changing it, so ground hidden behind a mesh
    // gathers no shadow.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    // What the blobs leave lit (1 - coverage) into alpha only, keeping the strongest blob's.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    // Blobs leaving 0.6 and 0.7 lit give 0.6 where they overlap; multiplying them would give 0.42
    // and a darker patch.
    glBlendEquation(GL_MIN);
    blobs_.Use();
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    blobQuad_.Draw(staged_.size());

    // Must use the matrix and height the blobs were drawn with, or the bounds would miss pixels
    // whose alpha was lowered.
    ShadowFootprint footprint(viewProjection, {pictureWidth, pictureHeight}, kBlobHeight);
    for (const Blob& blob : staged_)
        footprint.Add({blob.centreRadiusStrength.x, blob.centreRadiusStrength.y},
                      blob.centreRadiusStrength.z);

    // colour = shadow * coverage + colour * (1 - coverage); alpha back to opaque, which the page
    // shows, so nothing need clear it after.
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // An alpha of 0.6 gives 0.4 of the shadow colour plus 0.6 of the picture; untouched pixels
    // hold 1 and keep their colour.
    glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_ONE, GL_ZERO);
    if (footprint.CheaperBlobByBlob()) {
        // The same shapes at the same depth reach the same pixels; each leaves alpha opaque, so
        // a pixel under several blobs is darkened by the first only.
        darkenBlobs_.Use();
        glUniformMatrix4fv(blobsViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(blobsShadowColor_, 1, &list.light.shadowColor[0]);
        blobQuad_.Draw(staged_.size());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        return;
    }
    // Every blob lies inside the bounds, so all of the alpha it gathered is made opaque again.
    const ShadowFootprint::Rect bounds = footprint.Bounds();
    // Depth was settled while gathering: hidden pixels still hold an alpha of 1, so this pass
    // leaves them as they are.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(bounds.x, bounds.y, bounds.width, bounds.height);
    darken_.Use();
    glUniform3fv(shadowColor_, 1, &list.light.shadowColor[0]);
    glBindVertexArray(emptyArray_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

}  // namespace engine
