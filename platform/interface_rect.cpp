/*
 * Works out interface layout from the parent downwards. The anchors and pivot pick a reference
 * point in the parent's rect, and the transform's local xy holds that point plus the anchored
 * position. Nothing is cached: a size is found by climbing the parents until a canvas, or an
 * object with neither canvas nor rect, ends the climb. Since the transform stores the sum, a
 * layout change moves the reference points below it, and KeepAnchoredBelow rewrites those
 * positions afterwards.
 */
#include "platform/interface_rect.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/scene_object.hpp"

namespace engine {
namespace {

// Every rect below `root` with its anchored position, taken before a layout change.
void CaptureBelow(const SceneObject& root, std::vector<std::pair<InterfaceRect*, glm::vec2>>& out) {
    for (const Transform* child : root.GetTransform().Children()) {
        const SceneObject& o = child->Owner();
        if (auto* r = o.GetComponent<InterfaceRect>()) out.emplace_back(r, r->AnchoredPosition());
        CaptureBelow(o, out);
    }
}

}  // namespace

// The change must leave the rects below root alive, because their pointers are used again once it
// returns.
void InterfaceRect::KeepAnchoredBelow(const SceneObject& root,
                                      const std::function<void()>& change) {
    // One scratch list for every call; a nested call works on its own tail of it.
    static std::vector<std::pair<InterfaceRect*, glm::vec2>> below;
    // An index stays valid when a nested call grows the list and moves its storage; an iterator
    // would not.
    const size_t start = below.size();
    CaptureBelow(root, below);
    change();
    // The order of restoring does not matter, since a parent's rect depends on its size and pivot,
    // not on its position.
    for (size_t i = start; i < below.size(); ++i)
        below[i].first->SetAnchoredPosition(below[i].second);
    below.resize(start);
}

void InterfaceRect::SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                              glm::vec2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ &&
        sizeDelta == sizeDelta_)
        return;
    // Read before the fields change, as it is measured from the old reference point. With a parent
    // spanning x -100 to 100 and both anchors going from 0.5 to 0, the point moves from 0 to -100,
    // so a local x of 30 becomes -70 and the anchored x stays 30.
    const glm::vec2 own = AnchoredPosition();
    KeepAnchoredBelow(Owner(), [&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        sizeDelta_ = sizeDelta;
        SetAnchoredPosition(own);
    });
}

// A canvas on the parent wins over a rect there. With neither, the empty rect puts the reference
// point at zero, so anchored and local position are the same.
Rect InterfaceRect::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    if (!parent) return {};
    if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->LocalRect();
    if (const auto* rect = parent->GetComponent<InterfaceRect>()) return rect->LocalRect();
    return {};
}

// With anchors 0 and 1, pivot 0.25 and a parent spanning -100 to 100, the point is -100 + 200 *
// 0.25 = -50.
glm::vec2 InterfaceRect::ReferencePoint(const Rect& parent) const {
    const glm::vec2 low = parent.PointAt(anchorMin_);
    const glm::vec2 high = parent.PointAt(anchorMax_);
    return low + (high - low) * pivot_;
}

glm::vec2 InterfaceRect::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - ReferencePoint(ParentRect());
}

void InterfaceRect::SetAnchoredPosition(glm::vec2 p) {
    Transform& t = GetTransform();
    const glm::vec2 xy = ReferencePoint(ParentRect()) + p;
    t.SetLocalPosition({xy, t.LocalPosition().z});
}

glm::vec2 InterfaceRect::Size() const {
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->LocalRect().Size();
    // Equal anchors leave sizeDelta as the whole size. Anchors 0.25 and 0.75 in a parent 400 wide
    // with a delta of -20 give 180.
    return ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect InterfaceRect::LocalRect() const {
    if (const auto* canvas = GetComponent<Canvas>()) return canvas->LocalRect();
    const glm::vec2 size = Size();
    // Puts the pivot at the local origin: size 100 with pivot 0.5 spans -50 to 50.
    return Rect::FromPositionSize(-pivot_ * size, size);
}

Rect InterfaceRect::ScreenRect() const {
    const Rect local = LocalRect();
    const Transform& t = GetTransform();
    // All four corners are needed, because under rotation any of them can be the outermost.
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Rect out;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::vec2(t.TransformPoint({corners[i], 0}));
        // The first corner seeds both bounds; starting from the zero rect would stretch the result
        // to the screen origin.
        out.min = i == 0 ? p : glm::min(out.min, p);
        out.max = i == 0 ? p : glm::max(out.max, p);
    }
    return out;
}

glm::vec2 InterfaceRect::ScreenPointToLocal(glm::vec2 screenPoint) const {
    return glm::vec2(GetTransform().InverseTransformPoint({screenPoint, 0}));
}

bool InterfaceRect::Contains(glm::vec2 screenPoint) const {
    const glm::vec2 local = ScreenPointToLocal(screenPoint);
    // A zero scale anywhere above makes the inverse meaningless.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    return LocalRect().Contains(local);
}

}  // namespace engine
