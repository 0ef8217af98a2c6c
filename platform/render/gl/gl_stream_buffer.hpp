#pragma once

#include <cstddef>

#include "platform/render/gl/gl_handle.hpp"

namespace engine {

// A buffer refilled every frame. Storage only grows, and is orphaned before each refill so the
// driver never waits for last frame's draws.
class GlStreamBuffer {
public:
    GlStreamBuffer() : buffer_(MakeBuffer()) {}

    GLuint Get() const { return buffer_.Get(); }
    // Leaves the buffer bound to `target`.
    void Upload(GLenum target, const void* data, std::size_t bytes);

private:
    GlBuffer buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
