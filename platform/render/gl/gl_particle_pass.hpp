/*
 * Holds the particle shader, its uniform locations and the instances staged for the current frame,
 * which link Prepare to Draw.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/gl_instanced_quad.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Camera-facing quads, one instanced draw for all particles, blended over the scene unsorted.
class GlParticlePass {
public:
    static std::optional<GlParticlePass> Create(std::string& error);

    void Prepare(const RenderList& list, std::uint64_t frame);
    void Draw(const RenderList& list) const;

private:
    // Laid out as uploaded: the constructor describes these fields to the quad by their offsets.
    struct Instance {
        glm::vec4 positionSize;
        glm::vec4 color;
        float shape;
    };

    explicit GlParticlePass(GlProgram program);

    GlProgram program_;
    GLint viewProjection_ = -1, right_ = -1, up_ = -1;
    GlInstancedQuad quad_;
    // Cleared and refilled by Prepare, keeping its capacity; its size is Draw's instance count.
    std::vector<Instance> staged_;
};

}  // namespace engine
