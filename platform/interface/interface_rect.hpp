#pragma once
// Layout of one interface element inside its parent's rect.
//
// Anchors are points of the parent rect in its normalised space (0,0 bottom left, 1,1 top right);
// apart, they stretch the element with the parent. The pivot is the element's own origin in its
// normalised space. The anchored position is the pivot's offset from the anchor reference point
// (the anchors blended by the pivot), in the parent's local units.
//
// The Transform is the authority for position: AnchoredPosition() is read back from the local
// position, so world-position tweens and the anchored position always agree. Scale and z rotation
// are the Transform's too. Layout changes (anchors, pivot, size) keep the anchored position of
// the element and of everything below it, so anchored children follow a resized parent.
//
// The parent rect comes from the parent object's Canvas or InterfaceRect; an element whose parent
// has neither lays out against an empty rect at the parent's origin.

#include <functional>

#include <glm/fwd.hpp>
#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/interface/rect.hpp"

namespace engine {

class InterfaceRect : public ComponentOf<InterfaceRect> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    void SetAnchors(glm::vec2 min, glm::vec2 max) { SetLayout(min, max, pivot_, sizeDelta_); }
    // Size beyond what the anchors span (the whole size when the anchors meet), local units.
    void SetSizeDelta(glm::vec2 s) { SetLayout(anchorMin_, anchorMax_, pivot_, s); }
    void SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // Actual size in local units (reference pixels under a canvas).
    glm::vec2 Size() const;
    // The rectangle in this object's local space (the pivot at the origin).
    Rect LocalRect() const;
    // The parent's rectangle in the parent's local space.
    Rect ParentRect() const;
    // LocalRect for a known parent rectangle (walks compute it top-down); not for the rect on a
    // canvas's own object, which is the canvas's.
    Rect LocalRectIn(const Rect& parent) const;

    // Screen pixels (origin bottom left); scale and rotation give the axis-aligned bounds.
    Rect ScreenRect() const;
    glm::vec2 ScreenPointToLocal(glm::vec2 screenPoint) const;
    // Exact under rotation and scale; false for an element squashed to zero size.
    bool Contains(glm::vec2 screenPoint) const;

    // Axis-aligned screen bounds of a local rectangle under a transform, or under a matrix from
    // local units to screen pixels.
    static Rect ScreenBounds(const Transform& transform, const Rect& local);
    static Rect ScreenBounds(const glm::mat4& toScreen, const Rect& local);
    // Whether a screen point falls in a local rectangle under a transform, exactly.
    static bool LocalContains(const Transform& transform, const Rect& local, glm::vec2 screenPoint);

    // Runs a change to the layout above every rect below `root` and puts their anchored positions
    // back afterwards, so they stay anchored.
    static void KeepAnchoredBelow(const SceneObject& root, const std::function<void()>& change);

private:
    glm::vec2 ReferencePoint(const Rect& parent) const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100, 100};
};

}  // namespace engine
