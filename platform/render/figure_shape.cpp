/*
 * Poses a figure's parts on the CPU from its part table. PartToParent applies the pose to one
 * part, PartToRoot chains those matrices up to the root, and AppendPieces uses the result to
 * expand a figure into separate mesh instances.
 */
#include "platform/render/figure_shape.hpp"

#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

glm::vec4 PoseAngles(const Pose& pose) {
    return {pose.bodyLean, pose.armSwing, pose.legStride, pose.weaponSwing};
}

// Relaxed order is enough because only uniqueness matters. Copying or moving a shape keeps its
// serial.
FigureShape::FigureShape() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

glm::mat4 FigureShape::PartToParent(int part, const Pose& pose) const {
    const FigurePart& p = parts[static_cast<std::size_t>(part)];
    // Quaternions take half the angle: a turn weight of -1 on a 30 degree arm swing gives -30, so
    // half is -15 degrees in radians.
    const float half = glm::radians(glm::dot(p.turn, PoseAngles(pose))) * 0.5f;
    const glm::quat turned = p.rest * glm::quat(std::cos(half), std::sin(half), 0, 0);
    glm::mat4 m = glm::mat4_cast(turned);
    m[3] = glm::vec4(p.pivot + glm::vec3(0, p.rise * pose.bodyBob, 0), 1.0f);
    return m;
}

glm::mat4 FigureShape::PartToRoot(int part, const Pose& pose) const {
    glm::mat4 m(1.0f);
    // Ancestors multiply on the left; part -1 skips the loop and yields the identity.
    for (int p = part; p >= 0; p = parts[static_cast<std::size_t>(p)].parent)
        m = PartToParent(p, pose) * m;
    return m;
}

void AppendPieces(const FigureInstance& figure, std::vector<MeshInstance>& out) {
    const FigureShape& shape = *figure.shape;
    for (std::size_t i = 0; i < shape.pieces.size(); ++i) {
        const FigurePiece& piece = shape.pieces[i];
        MeshInstance instance;
        instance.model = figure.model * shape.PartToRoot(piece.part, figure.pose) * piece.placement;
        instance.color = piece.tinted ? figure.tint : piece.color;
        instance.mesh = piece.mesh;
        if (static_cast<int>(i) == shape.shadowPiece) {
            instance.castsShadow = true;
            instance.shadowRadius = shape.shadowRadius;
        }
        out.push_back(instance);
    }
}

}  // namespace engine
