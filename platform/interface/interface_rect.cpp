/*
 * Computes an element's rect from its parent's rect and its own anchors, and maps between local
 * and screen space. No rect is cached: LocalRect asks ParentRect, which asks the parent's
 * LocalRect, and so on up until a canvas, a missing rect or the top ends the chain. Only the
 * Transform stores a position, so a layout change must read the anchored positions first and write
 * them back afterwards.
 */
#include "platform/interface/interface_rect.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/interface_part.hpp"

namespace engine {
namespace {

// Every rect below `root` with its anchored position, taken before a layout change.
void CaptureBelow(const SceneObject& root, std::vector<std::pair<InterfaceRect*, glm::vec2>>& out) {
    for (const Transform* child : root.GetTransform().Children()) {
        const SceneObject& o = child->Owner();
        if (auto* r = RectOn(o)) out.emplace_back(r, r->AnchoredPosition());
        // Goes on below objects without a rect too, since there may be rects deeper down.
        CaptureBelow(o, out);
    }
}

}  // namespace

void InterfaceRect::KeepAnchoredBelow(const SceneObject& root,
                                      const std::function<void()>& change) {
    // One scratch list for every call; a nested call works on its own tail of it.
    static std::vector<std::pair<InterfaceRect*, glm::vec2>> below;
    const size_t start = below.size();
    CaptureBelow(root, below);
    // A nested call in here may grow the list but cuts it back to the size it found, so the
    // entries from start on are still this call's. The change must not destroy a captured rect:
    // the list holds plain pointers.
    change();
    for (size_t i = start; i < below.size(); ++i)
        below[i].first->SetAnchoredPosition(below[i].second);
    below.resize(start);
}

void InterfaceRect::SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                              glm::vec2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ &&
        sizeDelta == sizeDelta_)
        return;
    // Read before the anchors and pivot change, since ReferencePoint depends on them, and written
    // back once the new values are set.
    const glm::vec2 own = AnchoredPosition();
    KeepAnchoredBelow(Owner(), [&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        sizeDelta_ = sizeDelta;
        SetAnchoredPosition(own);
    });
}

Rect InterfaceRect::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    if (!parent) return {};
    // The canvas is asked first, so an object with both a canvas and a rect gives the canvas's.
    if (const auto* canvas = CanvasOn(*parent)) return canvas->LocalRect();
    if (const auto* rect = RectOn(*parent)) return rect->LocalRect();
    return {};
}

glm::vec2 InterfaceRect::ReferencePoint(const Rect& parent) const {
    const glm::vec2 low = parent.PointAt(anchorMin_);
    const glm::vec2 high = parent.PointAt(anchorMax_);
    // With the anchors at x 0 and 200 and a pivot of 0.25, the reference is at 50.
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
    return LocalRect().Size();
}

Rect InterfaceRect::LocalRect() const {
    if (const auto* canvas = CanvasOn(Owner())) return canvas->LocalRect();
    return LocalRectIn(ParentRect());
}

Rect InterfaceRect::LocalRectIn(const Rect& parent) const {
    // A parent 400 wide, anchors 0 and 1 and a size delta of -20 give a width of 380, running from
    // -190 to 190 with a pivot of 0.5. When the anchors meet, only the size delta remains.
    const glm::vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect::FromPositionSize(-pivot_ * size, size);
}

Rect InterfaceRect::ScreenBounds(const Transform& transform, const Rect& local) {
    return ScreenBounds(transform.LocalToWorld(), local);
}

Rect InterfaceRect::ScreenBounds(const glm::mat4& m, const Rect& local) {
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    // The first corner seeds both ends, so the default value never enters the bounds.
    Rect out;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::vec2(m * glm::vec4(corners[i], 0, 1));
        out.min = i == 0 ? p : glm::min(out.min, p);
        out.max = i == 0 ? p : glm::max(out.max, p);
    }
    return out;
}

bool InterfaceRect::LocalContains(const Transform& transform, const Rect& local,
                                  glm::vec2 screenPoint) {
    const glm::vec2 p = glm::vec2(transform.InverseTransformPoint({screenPoint, 0}));
    // A zero scale anywhere above makes the inverse meaningless.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return local.Contains(p);
}

Rect InterfaceRect::ScreenRect() const {
    return ScreenBounds(GetTransform(), LocalRect());
}

glm::vec2 InterfaceRect::ScreenPointToLocal(glm::vec2 screenPoint) const {
    return glm::vec2(GetTransform().InverseTransformPoint({screenPoint, 0}));
}

bool InterfaceRect::Contains(glm::vec2 screenPoint) const {
    return LocalContains(GetTransform(), LocalRect(), screenPoint);
}

}  // namespace engine
