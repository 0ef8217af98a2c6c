#include "platform/render/gl/gl_instanced_quad.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The corners in triangle-strip order; each quad is the strip's two triangles, wound alike.
constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

GlInstancedQuad::GlInstancedQuad(std::size_t instanceBytes,
                                 std::initializer_list<Attribute> attributes)
    : attributes_(attributes),
      instanceBytes_(instanceBytes),
      vertexBytes_(sizeof kCorners[0] + instanceBytes) {
    glBindVertexArray(vertexArray_.Get());
    for (GLuint location = 0; location <= attributes_.size(); ++location)
        glEnableVertexAttribArray(location);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBindVertexArray(0);
}

void GlInstancedQuad::PointAt() const {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    const auto stride = static_cast<GLsizei>(vertexBytes_);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    GLuint location = 1;
    for (const Attribute& attribute : attributes_) {
        glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(sizeof kCorners[0] + attribute.offset));
        ++location;
    }
}

// The indices never change, only their number: they are made once for the most quads yet.
void GlInstancedQuad::GrowIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = std::max(quads, indexedQuads_ * 2);
    std::vector<std::uint32_t> indices(indexedQuads_ * 6);
    for (std::size_t q = 0; q < indexedQuads_; ++q) {
        for (std::size_t i = 0; i < 6; ++i)
            indices[q * 6 + i] = static_cast<std::uint32_t>(q * 4) + kQuadIndices[i];
    }
    glBindVertexArray(vertexArray_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlInstancedQuad::Upload(const void* instances, std::size_t count, std::uint64_t frame) {
    if (count == 0) return;
    GrowIndices(count);
    staged_.resize(count * 4 * vertexBytes_);
    const auto* instance = static_cast<const std::byte*>(instances);
    std::byte* out = staged_.data();
    for (std::size_t i = 0; i < count; ++i, instance += instanceBytes_) {
        for (const auto& corner : kCorners) {
            std::memcpy(out, corner, sizeof corner);
            std::memcpy(out + sizeof corner, instance, instanceBytes_);
            out += vertexBytes_;
        }
    }
    vertices_.Upload(GL_ARRAY_BUFFER, staged_.data(), staged_.size(), frame);
}

void GlInstancedQuad::DrawRange(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vertexArray_.Get());
    PointAt();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
