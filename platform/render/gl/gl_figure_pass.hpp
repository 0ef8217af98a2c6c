#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/gl_lit_program.hpp"
#include "platform/render/gl/gl_stream_buffer.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Whole figures (FigureInstance), instanced: one draw call per figure shape and group (opaque
// or translucent, mirrored or not). A shape's pieces make one mesh, each vertex tagged with the
// part that carries it; the vertex shader places the parts from the instance's pose by the
// shape's part table (FigureShape::PartToRoot does the same sums on the CPU).
class GlFigurePass {
public:
    static std::optional<GlFigurePass> Create(const MeshLibrary& meshes, std::string& error);

    // Groups this frame's figures by shape and uploads them; makes the mesh of a new shape.
    void Prepare(const RenderList& list, std::uint64_t frame);
    // Draws the group (0 opaque, 1 opaque mirrored, 2 translucent, 3 translucent mirrored) with
    // the light already set by the caller's Light; counts the draw calls into `drawCalls`.
    void Draw(const RenderList& list, std::size_t group, std::size_t& drawCalls) const;
    void Light(const RenderList& list) const;

    std::size_t Kept() const { return kept_; }
    std::size_t KeptTriangles() const;

private:
    struct Instance {
        glm::mat4 clip;    // view projection * the root's model
        glm::mat3 normal;  // the root's model to world, for normals
        glm::vec4 tint;
        glm::vec4 sines, cosines;  // of half of each of PoseAngles
        float bob;
    };
    struct Slot {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GlStreamBuffer instances;
        GLsizei indexCount = 0;
        bool flat = false;
        bool translucent = false;      // a piece of its own colour is see-through
        bool tinted = false;           // has pieces that take the tint
        std::vector<glm::vec4> table;  // four per part: pivot and rise, rest, turn, parent
        std::array<std::vector<Instance>, 4> groups;
        std::array<std::size_t, 4> first{};
        std::vector<Instance> staged;
        std::uint64_t lastFrame = 0;
    };

    GlFigurePass(GlLitProgram flat, GlLitProgram smooth, const MeshLibrary& meshes);
    Slot MakeSlot(const FigureShape& shape) const;

    GlLitProgram flat_, smooth_;
    GLint flatParts_ = -1, smoothParts_ = -1;
    std::array<MeshData, kMeshIdCount> meshes_;
    std::array<std::optional<MeshData>, kMeshIdCount> shared_;
    std::unordered_map<std::uint64_t, Slot> slots_;  // by FigureShape::Serial
    std::size_t kept_ = 0;
};

}  // namespace engine
