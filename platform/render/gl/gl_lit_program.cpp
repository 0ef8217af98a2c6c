/*
 * Builds shaders around a shared Lit function and feeds them the frame's light. Build joins the
 * version line, the light code and the caller's body, then looks up the uniforms that Light sets
 * each frame.
 */
#include "platform/render/gl/gl_lit_program.hpp"

namespace engine {
namespace {

const char* kLight = R"(
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
SHADING out vec4 vColor;
vec4 Lit(vec3 normal, vec4 color) {
    vec3 n = normalize(normal);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    // Faces turned down get less ambient, so undersides read as shade.
    float sky = 0.8 + 0.2 * n.y;
    return vec4(color.rgb * (uAmbient * sky + uLightColor * diffuse), color.a);
}
)";

const char* kFragmentShader = R"(
precision mediump float;
SHADING in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace

std::optional<GlLitProgram> GlLitProgram::Build(const std::string& name, const char* vertexBody,
                                                const char* qualifier, std::string& error) {
    // The version must be the very first line. The define has no line break of its own; the one
    // that opens kLight and kFragmentShader ends it.
    const std::string head = std::string("#version 300 es\n#define SHADING ") + qualifier;
    auto program = GlProgram::Build(name + ", " + qualifier, (head + kLight + vertexBody).c_str(),
                                    (head + kFragmentShader).c_str(), error);
    if (!program) return std::nullopt;
    GlLitProgram lit{std::move(*program)};
    lit.lightDirection = lit.program.Uniform("uLightDirection");
    lit.lightColor = lit.program.Uniform("uLightColor");
    lit.ambient = lit.program.Uniform("uAmbient");
    return lit;
}

glm::mat3 NormalMatrix(const glm::mat3& m) {
    // The dot product below is the determinant. A scale of (2, 1, 1) gives the diagonal (1, 2, 2),
    // tilting the normal (1, 1, 0) to (1, 2, 0). Lengths change too, so Lit normalizes.
    const glm::vec3 c0 = glm::cross(m[1], m[2]);
    const float mirrored = glm::dot(m[0], c0) < 0.0f ? -1.0f : 1.0f;
    return mirrored * glm::mat3(c0, glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
}

void GlLitProgram::Light(const RenderList& list) const {
    program.Use();
    // A zero direction would divide by zero, so the light then comes from straight above.
    const float length = glm::length(list.light.direction);
    const glm::vec3 towardsLight =
        length > 0.0f ? -list.light.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(lightDirection, 1, &towardsLight[0]);
    glUniform3fv(lightColor, 1, &list.light.color[0]);
    glUniform3fv(ambient, 1, &list.light.ambient[0]);
}

}  // namespace engine
