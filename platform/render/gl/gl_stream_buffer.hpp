#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/render/gl/gl_handle.hpp"

namespace engine {

// A buffer refilled every frame. Frames take turns over a few buffers, so a frame's refill writes
// into one the driver finished with frames ago: it never waits for last frame's draws, and
// storage is made again only when it grows (a software driver hands new storage out as fresh
// pages, which the kernel has to fault in and clear every frame).
class GlStreamBuffer {
public:
    GlStreamBuffer() : buffers_{MakeBuffer(), MakeBuffer(), MakeBuffer()} {}

    // The buffer of the last Upload.
    GLuint Get() const { return buffers_[current_].Get(); }
    // `frame` counts the renderer's frames. The first upload of a frame takes the next buffer;
    // another in the same frame refills that one (the driver then waits for the frame's earlier
    // draws from it). Leaves the buffer bound to `target`.
    void Upload(GLenum target, const void* data, std::size_t bytes, std::uint64_t frame);

private:
    std::array<GlBuffer, 3> buffers_;
    std::array<std::size_t, 3> capacities_{};
    std::size_t current_ = 0;
    std::uint64_t frame_ = 0;  // of the last upload; frames count from 1
};

}  // namespace engine
