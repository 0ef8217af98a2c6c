/*
 * Ties the lifetime of GL object names to C++ objects. The Destroy argument makes each kind of
 * object its own type, so a buffer handle cannot be passed where a texture handle is expected. The
 * Make functions generate a name and give it straight to a handle; moving passes it on and leaves
 * 0 behind. A GL context must be current both when names are made and when a handle holding one is
 * reset or destroyed.
 */
#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace engine {

// Owns one GL object name; Destroy is the matching glDelete*.
template <void (*Destroy)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a self-move would delete the object and leave the handle empty.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    // Two handles with one name would delete it twice.
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return name_; }
    void Reset() {
        // 0 stands for no object, so empty and moved-from handles make no GL call.
        if (name_ != 0) Destroy(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_detail {
inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
}  // namespace gl_detail

using GlBuffer = GlHandle<gl_detail::DeleteBuffer>;
using GlVertexArray = GlHandle<gl_detail::DeleteVertexArray>;
using GlTexture = GlHandle<gl_detail::DeleteTexture>;
using GlFramebuffer = GlHandle<gl_detail::DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl_detail::DeleteRenderbuffer>;
using GlProgramName = GlHandle<gl_detail::DeleteProgram>;

inline GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
inline GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
inline GlTexture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}
inline GlFramebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}
inline GlRenderbuffer MakeRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return GlRenderbuffer(name);
}

}  // namespace engine
