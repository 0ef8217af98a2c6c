#pragma once
// The lit programs of the mesh and figure passes: the light per vertex (every mesh but the
// sphere is flat, so it is the light per pixel there) and a colour passed on with flat or
// smooth interpolation.

#include <optional>
#include <string>

#include "platform/render/gl/gl_program.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

struct GlLitProgram {
    // `vertexBody` declares its inputs and its main, which sets vColor by Lit(world normal,
    // colour). After the version line, SHADING is `flat` or `smooth` (`qualifier`).
    static std::optional<GlLitProgram> Build(const std::string& name, const char* vertexBody,
                                             const char* qualifier, std::string& error);
    // Uses the program and sets this frame's light.
    void Light(const RenderList& list) const;

    GlProgram program;
    GLint lightDirection = -1, lightColor = -1, ambient = -1;
};

// Normals under a model matrix: its cofactor is right under non-uniform scale with no inverse;
// a mirroring matrix (negative determinant) would turn them inwards, so its sign is undone.
glm::mat3 NormalMatrix(const glm::mat3& model);

}  // namespace engine
