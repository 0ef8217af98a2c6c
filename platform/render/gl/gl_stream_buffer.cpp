/*
 * Moves on to the next buffer when the frame number changes, then refills that one from its start,
 * reallocating only when the data does not fit.
 */
#include "platform/render/gl/gl_stream_buffer.hpp"

#include <algorithm>

namespace engine {

void GlStreamBuffer::Upload(GLenum target, const void* data, std::size_t bytes,
                            std::uint64_t frame) {
    if (frame != frame_) current_ = (current_ + 1) % buffers_.size();
    frame_ = frame;
    glBindBuffer(target, buffers_[current_].Get());
    std::size_t& capacity = capacities_[current_];
    if (bytes > capacity) {
        // Outgrowing 4096 bytes with 5000 gives 8192.
        capacity = std::max({bytes, capacity * 2, std::size_t{4096}});
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
