#include "platform/render/gl/gl_instanced_quad.hpp"

namespace engine {

GlInstancedQuad::GlInstancedQuad(std::size_t instanceBytes,
                                 std::initializer_list<Attribute> attributes)
    : attributes_(attributes), instanceBytes_(instanceBytes) {
    glBindVertexArray(vertexArray_.Get());
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (GLuint location = 1; location <= attributes_.size(); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointAt(0);
    glBindVertexArray(0);
}

void GlInstancedQuad::PointAt(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    const std::size_t base = first * instanceBytes_;
    GLuint location = 1;
    for (const Attribute& attribute : attributes_) {
        glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(instanceBytes_),
                              reinterpret_cast<const void*>(base + attribute.offset));
        ++location;
    }
}

void GlInstancedQuad::Upload(const void* instances, std::size_t count, std::uint64_t frame) {
    if (count > 0) instances_.Upload(GL_ARRAY_BUFFER, instances, count * instanceBytes_, frame);
}

void GlInstancedQuad::DrawRange(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vertexArray_.Get());
    // ES 3.0 has no base instance: the instance attributes are pointed at the range instead.
    PointAt(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace engine
