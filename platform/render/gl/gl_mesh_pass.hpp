#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/clip_box.hpp"
#include "platform/render/gl/gl_figure_pass.hpp"
#include "platform/render/gl/gl_lit_program.hpp"
#include "platform/render/gl/gl_stream_buffer.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

// Lit meshes, instanced: one draw call per mesh id for the opaque instances and one more for the
// translucent ones (and one each for mirrored instances, should there be any). Instances wholly
// outside the view are left out. Whole figures go with them, one draw call per shape and group
// (GlFigurePass).
//
// Either camera handedness works: the front face follows the sign of det(projection * view), and
// instances whose model matrix mirrors (negative determinant) are drawn with it flipped.
class GlMeshPass {
public:
    static std::optional<GlMeshPass> Create(const MeshLibrary& meshes, std::string& error);

    // Sorts this frame's instances by mesh and uploads them.
    void Prepare(const RenderList& list, std::uint64_t frame);
    void DrawOpaque(const RenderList& list) const;
    void DrawTranslucent(const RenderList& list) const;

    std::size_t DrawCalls() const { return drawCalls_; }
    // Mesh instances Prepare kept: visible ones that may reach the picture.
    std::size_t Kept() const { return visible_.size(); }
    std::size_t KeptFigures() const { return figures_.Kept(); }
    // Triangles of the kept instances and figures.
    std::size_t KeptTriangles() const;

private:
    struct Instance {
        glm::mat4 clip;    // view projection * model
        glm::mat3 normal;  // model to world, for normals
        glm::vec4 color;
    };
    struct Slot {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GlStreamBuffer instances;
        GLsizei indexCount = 0;
        bool flat = false;  // corners shared, drawn with the flat program
        ClipBox bounds;     // of the mesh in its own space
        // Instances per group, staged in this order: opaque, opaque mirrored, translucent,
        // translucent mirrored.
        std::array<std::size_t, 4> counts{};
        std::vector<Instance> staged;
    };
    static constexpr std::size_t kOpaque = 0, kTranslucent = 2;

    GlMeshPass(GlLitProgram flat, GlLitProgram smooth, GlFigurePass figures)
        : flat_(std::move(flat)), smooth_(std::move(smooth)), figures_(std::move(figures)) {}
    void DrawGroups(const RenderList& list, std::size_t firstGroup) const;
    void DrawRange(const Slot& slot, std::size_t first, std::size_t count) const;

    GlLitProgram flat_, smooth_;
    GlFigurePass figures_;
    struct Visible {
        glm::mat4 clip;
        const MeshInstance* instance;
        int group;
    };
    std::vector<Visible> visible_;  // this frame's, kept for its capacity
    std::array<Slot, kMeshIdCount> slots_;
    mutable std::size_t drawCalls_ = 0;
};

}  // namespace engine
