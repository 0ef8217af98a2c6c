#include "platform/render/gl/gl_stream_buffer.hpp"

#include <algorithm>

namespace engine {

void GlStreamBuffer::Upload(GLenum target, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer_.Get());
    if (bytes > capacity_) capacity_ = std::max({bytes, capacity_ * 2, std::size_t{4096}});
    glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
