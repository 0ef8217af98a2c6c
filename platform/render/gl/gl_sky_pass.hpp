#pragma once

#include <optional>
#include <string>

#include "platform/render/gl/gl_program.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Backdrop gradient on the far plane, drawn after the opaque meshes so covered pixels are skipped.
class GlSkyPass {
public:
    static std::optional<GlSkyPass> Create(std::string& error);
    void Draw(const SkyGradient& sky) const;

private:
    explicit GlSkyPass(GlProgram program) : program_(std::move(program)) {}

    GlProgram program_;
    GLint top_ = -1, horizon_ = -1;
    GlVertexArray emptyArray_;
};

}  // namespace engine
