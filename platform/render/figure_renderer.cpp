/*
 * Flattens an animated object tree into one immutable FigureShape, then produces a small per-frame
 * instance from it. Attach calls ShapeOf once: it tabulates the animator's parts, links them to
 * their parents, and assigns each visible mesh to the nearest part above it. Instance later
 * combines that shared shape with the root's current placement, the animator's pose and the tint
 * mesh's colour. Changes to the tree below the root after Attach therefore don't reach the shape.
 */
#include "platform/render/figure_renderer.hpp"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"

namespace engine {
namespace {

using Part = Animator::Part;

// How the animator moves each part: its rise with the body bob and its turn over PoseAngles
// (lean, arm swing, leg stride, weapon swing), one angle each. A hanging limb swings forward
// when turned by a negative angle, so the left ones take the pose's angles negated.
struct PartMotion {
    float rise;
    glm::vec4 turn;
};
// Rows must follow the order of Part, because ShapeOf uses the row number as the enum value.
constexpr std::array<PartMotion, static_cast<std::size_t>(Part::Count)> kMotions{{
    {1, {1, 0, 0, 0}},   // Body
    {0, {0, 0, 0, 1}},   // Weapon
    {0, {0, -1, 0, 0}},  // LeftArm
    {0, {0, 1, 0, 0}},   // RightArm
    {0, {0, 0, -1, 0}},  // LeftLeg
    {0, {0, 0, 1, 0}},   // RightLeg
}};

// Scaling the rotation's columns gives translation * rotation * scale, so a point is scaled first
// and moved last.
glm::mat4 LocalMatrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3 s = t.LocalScale();
    return glm::mat4(glm::vec4(r[0] * s.x, 0), glm::vec4(r[1] * s.y, 0), glm::vec4(r[2] * s.z, 0),
                     glm::vec4(t.LocalPosition(), 1));
}

std::optional<FigureShape> ShapeOf(const SceneObject& root, const Animator& animator,
                                   const MeshRenderer* tint) {
    FigureShape shape;
    const Transform& top = root.GetTransform();
    std::unordered_map<const Transform*, int> index;
    std::vector<const Transform*> partTransforms;
    for (std::size_t p = 0; p < kMotions.size(); ++p) {
        const Transform* t = animator.GetPart(static_cast<Part>(p));
        if (!t) continue;
        if (static_cast<int>(partTransforms.size()) == FigureShape::kMaxParts) return std::nullopt;
        // FigurePart has no field for scale, so a scaled part could not be reproduced from the
        // table.
        if (t->LocalScale() != glm::vec3(1.0f)) return std::nullopt;
        index[t] = static_cast<int>(partTransforms.size());
        partTransforms.push_back(t);
        shape.parts.push_back(
            {t->LocalPosition(), t->LocalRotation(), -1, kMotions[p].rise, kMotions[p].turn});
    }
    // Parents are linked in a second pass because a part may hang from one that comes later in the
    // enum. A part directly under the root keeps its parent of -1.
    for (std::size_t i = 0; i < partTransforms.size(); ++i) {
        const Transform* parent = partTransforms[i]->Parent();
        if (parent == &top) continue;
        const auto found = index.find(parent);
        if (found == index.end()) return std::nullopt;  // outside the root, or below a plain object
        shape.parts[i].parent = found->second;
    }
    for (std::size_t i = 0; i < shape.parts.size(); ++i) {
        int depth = 0;
        // The count includes the part itself: a chain of four passes and a fifth link refuses the
        // figure. The limit also ends the walk when parents form a ring.
        for (int p = static_cast<int>(i); p >= 0;
             p = shape.parts[static_cast<std::size_t>(p)].parent)
            if (++depth > FigureShape::kMaxDepth) return std::nullopt;  // or hanging in a ring
    }

    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (const MeshRenderer* r : renderers) {
        // Visibility is read only here, so a mesh hidden now stays out of the shape even if it is
        // shown later.
        if (!r->IsVisible()) continue;
        // Up to the part that carries it, gathering the plain objects between.
        glm::mat4 placement = r->LocalOffset();
        const Transform* t = &r->GetTransform();
        // Each step up multiplies on the left. A mesh under a plain object under an arm gets
        // LocalMatrix(object) * LocalOffset, and stops at the arm, whose own motion PartToRoot
        // adds.
        for (; t != &top && !index.contains(t); t = t->Parent())
            placement = LocalMatrix(*t) * placement;
        const int part = t == &top ? -1 : index.at(t);
        const bool tinted = r == tint;
        shape.pieces.push_back({r->Mesh(), placement, r->Color(), part, tinted});
        if (r->ShadowRadius() <= 0.0f) continue;
        // The shape has room for one shadow piece, so a second caster refuses the whole figure.
        if (shape.shadowPiece >= 0) return std::nullopt;
        shape.shadowPiece = static_cast<int>(shape.pieces.size()) - 1;
        shape.shadowRadius = r->ShadowRadius();
    }
    return shape;
}

}  // namespace

FigureRenderer* FigureRenderer::Attach(SceneObject& root, Animator& animator, MeshRenderer* tint) {
    // The shape is worked out before the component is added, so a refusal leaves the root
    // unchanged.
    std::optional<FigureShape> shape = ShapeOf(root, animator, tint);
    if (!shape) return nullptr;
    auto& renderer = root.AddComponent<FigureRenderer>();
    renderer.shape_ = std::make_shared<const FigureShape>(std::move(*shape));
    renderer.animator_.Reset(&animator);
    renderer.tint_.Reset(tint);
    return &renderer;
}

// Needs the shape_ that Attach sets. If the animator or tint mesh is gone, the instance keeps its
// default pose or tint.
FigureInstance FigureRenderer::Instance() const {
    FigureInstance instance;
    instance.shape = shape_;
    instance.model = GetTransform().LocalToWorld();
    if (const Animator* animator = animator_.Get()) instance.pose = animator->CurrentPose();
    if (const MeshRenderer* tint = tint_.Get()) instance.tint = tint->Color();
    const FigureShape& shape = *shape_;
    if (shape.shadowPiece >= 0) {
        const FigurePiece& caster = shape.pieces[static_cast<std::size_t>(shape.shadowPiece)];
        // Column 3 of the placement is the mesh's origin in its part's space, so the shadow
        // follows the posed limb rather than the root.
        instance.shadowOrigin = glm::vec3(
            instance.model * shape.PartToRoot(caster.part, instance.pose) * caster.placement[3]);
        instance.shadowRadius = shape.shadowRadius;
        instance.shadowAlpha = caster.tinted ? instance.tint.a : caster.color.a;
    }
    return instance;
}

// Only the two refs need remapping; the shape holds plain values and no scene objects.
void FigureRenderer::RemapRefs(const CloneMap& map) {
    animator_.Remap(map);
    tint_.Remap(map);
}

}  // namespace engine
