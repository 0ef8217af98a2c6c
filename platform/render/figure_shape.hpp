#pragma once
// The meshes of a posed figure as one shape: each piece is carried by one part the animator
// turns (or by the figure's root), and the part table says how a pose places each part. The
// renderer draws a figure as one instance (its root, its pose) and poses the parts as it draws,
// so a crowd lists one instance a warrior instead of one a limb.
//
// A part's placement in its parent's space (the root's for a part hanging from none) under a
// pose: moved up by `rise` times the pose's body bob, turned by its rest rotation and then about
// its own x axis by `turn` weighing the pose's angles (PoseAngles): the animator's own placing.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/pose.hpp"
#include "platform/render/mesh_id.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

struct FigurePart {
    glm::vec3 pivot{0.0f};       // at rest, in the parent's space
    glm::quat rest{1, 0, 0, 0};  // at rest, in the parent's space
    int parent = -1;             // index of the part it hangs from; -1: the root
    float rise = 0.0f;           // units up per unit of the pose's body bob
    glm::vec4 turn{0.0f};        // degrees about x per degree of each of PoseAngles
};

struct FigurePiece {
    MeshId mesh = MeshId::Box;
    glm::mat4 placement{1.0f};  // the mesh in the space of its part
    glm::vec4 color{1.0f};
    int part = -1;        // -1: carried by the root
    bool tinted = false;  // takes the figure's tint (its live colour) instead of `color`
};

// The pose's angles in the order FigurePart::turn weighs them: lean, arm swing, leg stride,
// weapon swing.
glm::vec4 PoseAngles(const Pose& pose);

class FigureShape {
public:
    // Parts a shape may have, and how deep they may hang: the vertex shader's table and loop.
    static constexpr int kMaxParts = 8;
    static constexpr int kMaxDepth = 4;

    std::vector<FigurePart> parts;
    std::vector<FigurePiece> pieces;
    // The blob shadow, cast from the origin of one piece as its mesh would (-1: none).
    int shadowPiece = -1;
    float shadowRadius = 0.0f;  // world units

    FigureShape();
    // Tells shapes apart for the renderer's cache of their meshes; never reused.
    std::uint64_t Serial() const { return serial_; }

    // A part's placement in its parent's space, and in the root's, under `pose`. The vertex
    // shader does the same sums.
    glm::mat4 PartToParent(int part, const Pose& pose) const;
    glm::mat4 PartToRoot(int part, const Pose& pose) const;

private:
    std::uint64_t serial_;
};

// The figure as the mesh instances of its pieces, posed on the CPU, in piece order: what the
// renderer draws from the one instance (the shadow comes with the piece that casts it).
void AppendPieces(const FigureInstance& figure, std::vector<MeshInstance>& out);

}  // namespace engine
