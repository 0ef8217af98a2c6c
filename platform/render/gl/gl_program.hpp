#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/gl/gl_handle.hpp"

namespace engine {

// A linked vertex + fragment shader program.
class GlProgram {
public:
    // nullopt with the compiler's log in `error` (prefixed with `name`) when a stage fails.
    static std::optional<GlProgram> Build(std::string_view name, const char* vertexSource,
                                          const char* fragmentSource, std::string& error);

    GLuint Get() const { return program_.Get(); }
    void Use() const { glUseProgram(program_.Get()); }
    // -1 when the uniform is absent or optimised away; GL ignores writes to -1.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.Get(), name); }

private:
    explicit GlProgram(GLuint program) : program_(program) {}
    GlProgramName program_;
};

}  // namespace engine
