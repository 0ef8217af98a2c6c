#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "platform/render/gl/gl_handle.hpp"
#include "platform/render/gl/gl_stream_buffer.hpp"

namespace engine {

// A quad drawn once per instance: its corners, (-1,-1) to (1,1), are attribute 0; the instance's
// float attributes 1, 2, ... come from a buffer refilled each frame. Needs a current GL context.
// Or an octagon around the unit circle, inside that square: a round thing (a soft blob) drawn on
// it leaves out the square's empty corners, a sixth of its pixels.
//
// The quads are written out corner by corner into one buffer and drawn as plain triangles, not
// instanced: a software rasteriser (the browser's SwiftShader) spends about 20 us on each
// instance of a draw however small, so a thousand shadow blobs or glyphs cost a frame's worth.
class GlInstancedQuad {
public:
    struct Attribute {
        GLint floats;        // 1 to 4
        std::size_t offset;  // within one instance
    };

    enum class Outline { Square, Octagon };

    GlInstancedQuad(std::size_t instanceBytes, std::initializer_list<Attribute> attributes,
                    Outline outline = Outline::Square);

    // Replaces the instances with `count` of them, laid out as given to the constructor.
    void Upload(const void* instances, std::size_t count, std::uint64_t frame);
    // Draws the first `count` instances with the program and state the caller set.
    void Draw(std::size_t count) const { DrawRange(0, count); }
    // Draws `count` instances from `first` on.
    void DrawRange(std::size_t first, std::size_t count) const;

private:
    void PointAt() const;
    void GrowIndices(std::size_t quads);

    std::vector<Attribute> attributes_;
    std::vector<glm::vec2> corners_;           // of one outline
    std::vector<std::uint32_t> shapeIndices_;  // its triangles, into corners_
    GlVertexArray vertexArray_ = MakeVertexArray();
    GlStreamBuffer vertices_;
    GlBuffer indices_ = MakeBuffer();
    std::size_t indexedQuads_ = 0;
    std::size_t instanceBytes_;
    std::size_t vertexBytes_;  // a corner, then the instance
    std::vector<std::byte> staged_;
};

}  // namespace engine
