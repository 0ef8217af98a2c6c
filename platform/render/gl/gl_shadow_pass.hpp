#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/gl_instanced_quad.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Soft blob shadows on the ground plane y = 0, each drawn on an octagon around its disc. Blobs
// first gather what they leave lit (1 - coverage) in the picture's alpha channel, opaque before,
// with a min blend, then one full-screen pass darkens by it, so where crowds overlap the ground
// gets no darker than under a single warrior. The darkening covers only the blobs' pixels: blob
// by blob (each one making opaque again the alpha it used, so overlaps darken once) where that is
// less to draw than one pass over their bounds. Either way the alpha is left opaque.
class GlShadowPass {
public:
    static std::optional<GlShadowPass> Create(std::string& error);

    void Prepare(const RenderList& list, std::uint64_t frame);
    // Needs the opaque depth in place; leaves colour writes limited to RGB and no scissor.
    void Draw(const RenderList& list, int pictureWidth, int pictureHeight) const;

private:
    struct Blob {
        glm::vec4 centreRadiusStrength;  // x, z, radius, strength
    };

    GlShadowPass(GlProgram blobs, GlProgram darkenBlobs, GlProgram darken);

    GlProgram blobs_;
    GlProgram darkenBlobs_;
    GlProgram darken_;
    GLint viewProjection_ = -1, blobsViewProjection_ = -1, blobsShadowColor_ = -1,
          shadowColor_ = -1;
    GlInstancedQuad blobQuad_;
    GlVertexArray emptyArray_;
    std::vector<Blob> staged_;
};

}  // namespace engine
