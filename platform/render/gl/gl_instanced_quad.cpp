#include "platform/render/gl/gl_instanced_quad.hpp"

namespace engine {

GlInstancedQuad::GlInstancedQuad(std::size_t instanceBytes,
                                 std::initializer_list<Attribute> attributes)
    : instanceBytes_(instanceBytes) {
    glBindVertexArray(vertexArray_.Get());
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    GLuint location = 1;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(instanceBytes),
                              reinterpret_cast<const void*>(attribute.offset));
        glVertexAttribDivisor(location, 1);
        ++location;
    }
    glBindVertexArray(0);
}

void GlInstancedQuad::Upload(const void* instances, std::size_t count) {
    if (count > 0) instances_.Upload(GL_ARRAY_BUFFER, instances, count * instanceBytes_);
}

void GlInstancedQuad::Draw(std::size_t count) const {
    glBindVertexArray(vertexArray_.Get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace engine
