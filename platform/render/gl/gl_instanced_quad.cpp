/*
 * Writes each instance's data behind every corner of its outline, so that plain indexed triangles
 * need no per-instance attributes. The constructor fixes the outline and the layout, Upload
 * refills the vertices and lengthens the index buffer when needed, and DrawRange picks a run of
 * shapes by an offset into the indices. An Upload must therefore cover the instances before they
 * are drawn.
 */
#include "platform/render/gl/gl_instanced_quad.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {
namespace {

// The corners in triangle-strip order; each quad is the strip's two triangles, wound alike.
constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
constexpr int kOctagonCorners = 8;

}  // namespace

GlInstancedQuad::GlInstancedQuad(std::size_t instanceBytes,
                                 std::initializer_list<Attribute> attributes, Outline outline)
    : attributes_(attributes),
      instanceBytes_(instanceBytes),
      vertexBytes_(sizeof(glm::vec2) + instanceBytes) {
    if (outline == Outline::Square) {
        for (const auto& c : kCorners) corners_.emplace_back(c[0], c[1]);
        shapeIndices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    } else {
        // Edges touching the unit circle, counter-clockwise from the right edge's lower corner;
        // a fan from the first corner.
        const float pi = std::acos(-1.0f);
        // An edge's middle is nearer the centre than its corners, so the corners go out to 1 /
        // cos(22.5 degrees), about 1.082. The first lands at (1, -0.414), on the side of the
        // square.
        const float reach = 1.0f / std::cos(pi / kOctagonCorners);
        for (int i = 0; i < kOctagonCorners; ++i) {
            const float angle = (2.0f * static_cast<float>(i) - 1.0f) * pi / kOctagonCorners;
            corners_.emplace_back(reach * std::cos(angle), reach * std::sin(angle));
        }
        // Eight corners give six triangles, from 0, 1, 2 to 0, 6, 7.
        for (std::uint32_t i = 1; i + 1 < kOctagonCorners; ++i)
            shapeIndices_.insert(shapeIndices_.end(), {0, i, i + 1});
    }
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
        // Offsets are given within an instance, so they move up by the corner stored in front of
        // it. The locations follow the order of the constructor's list.
        glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(sizeof(glm::vec2) + attribute.offset));
        ++location;
    }
}

// The indices never change, only their number: they are made once for the most quads yet.
void GlInstancedQuad::GrowIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    // At least doubling keeps a slowly rising count from rebuilding the buffer each frame: going
    // from 100 to 101 makes room for 200.
    indexedQuads_ = std::max(quads, indexedQuads_ * 2);
    const std::size_t perShape = shapeIndices_.size();
    std::vector<std::uint32_t> indices(indexedQuads_ * perShape);
    for (std::size_t q = 0; q < indexedQuads_; ++q) {
        // The third square starts at vertex 8 and gets the indices 8, 9, 10, 10, 9, 11.
        const auto first = static_cast<std::uint32_t>(q * corners_.size());
        for (std::size_t i = 0; i < perShape; ++i)
            indices[q * perShape + i] = first + shapeIndices_[i];
    }
    // Binding the vertex array brings back indices_ as the element buffer to fill.
    glBindVertexArray(vertexArray_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlInstancedQuad::Upload(const void* instances, std::size_t count, std::uint64_t frame) {
    // Nothing is replaced here, so the caller must pass zero to the draw as well.
    if (count == 0) return;
    GrowIndices(count);
    staged_.resize(count * corners_.size() * vertexBytes_);
    const auto* instance = static_cast<const std::byte*>(instances);
    std::byte* out = staged_.data();
    for (std::size_t i = 0; i < count; ++i, instance += instanceBytes_) {
        for (const glm::vec2& corner : corners_) {
            std::memcpy(out, &corner, sizeof corner);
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
    const std::size_t perShape = shapeIndices_.size();
    // The offset is in bytes: for squares, starting at instance 3 skips 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * perShape), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * perShape * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
