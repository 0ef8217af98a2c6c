/*
 * Builds a GL program from two shader sources, stopping at the first stage that fails. Compile
 * turns a source into a shader or reports the driver's log through ShaderLog, and Build links the
 * two shaders and hands the program to a GlProgram. On each failing path the GL objects made so
 * far are deleted before returning.
 */
#include "platform/render/gl/gl_program.hpp"

#include <vector>

namespace engine {
namespace {

// The reported length counts the terminating zero. With no log the buffer still holds one zero
// byte, so the result is an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, which GL never uses as a shader name, with the shader already deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<GlProgram> GlProgram::Build(std::string_view name, const char* vertexSource,
                                          const char* fragmentSource, std::string& error) {
    std::string stageError;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    // The fragment stage is skipped after a vertex failure, so stageError keeps the first message.
    const GLuint fragment =
        vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        error = std::string(name) + " " + stageError;
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(name) + " link: " + log.data();
        glDeleteProgram(program);
        return std::nullopt;
    }
    return GlProgram(program);
}

}  // namespace engine
