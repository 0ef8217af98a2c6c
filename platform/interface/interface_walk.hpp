#pragma once
// Depth-first walk of a canvas's active objects in draw order (an object before its children),
// carrying what the fade groups above add up to, the nearest button (the object's own first) and
// each object's layout rectangle, worked out top-down. Shared by hit testing and drawing so that
// both see the same order.

#include "platform/core/scene_object.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_part.hpp"
#include "platform/interface/interface_rect.hpp"

namespace engine {

struct InterfaceNode {
    SceneObject& object;
    FadeGroup::Effect effect;
    Button* button;       // may be absent
    bool ownButton;       // the button sits on this object
    InterfaceRect* rect;  // may be absent
    Rect localRect;       // in the object's local space; empty without a rect
    bool hasGraphic;      // an image or label sits on this object
};

namespace detail {
template <class F>
void WalkInterfaceFrom(SceneObject& o, const FadeGroup::Effect& above, Button* button,
                       const Rect& parentRect, F& visit) {
    if (!o.IsActiveInHierarchy()) return;
    // One pass over the components for every part the walk needs.
    FadeGroup::Effect effect = above;
    Button* own = nullptr;
    InterfaceRect* rect = nullptr;
    const Canvas* canvas = nullptr;
    bool hasGraphic = false;
    for (const auto& c : o.Components()) {
        const uint8_t parts = InterfacePartsOf(*c);
        if (!parts) continue;
        if (parts & kPartFadeGroup) effect = effect.With(static_cast<const FadeGroup&>(*c));
        if ((parts & kPartButton) && !own) own = static_cast<Button*>(c.get());
        if ((parts & kPartRect) && !rect) rect = static_cast<InterfaceRect*>(c.get());
        if ((parts & kPartCanvas) && !canvas) canvas = static_cast<const Canvas*>(c.get());
        hasGraphic = hasGraphic || (parts & kPartGraphic);
    }
    Button* nearest = own ? own : button;
    Rect local;
    if (canvas) {
        local = canvas->LocalRect();
    } else if (rect) {
        local = rect->LocalRectIn(parentRect);
    }
    visit(InterfaceNode{o, effect, nearest, own != nullptr, rect, local, hasGraphic});
    // Index loop over the live list: nothing in a walk adds or removes children.
    const Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        WalkInterfaceFrom(t.Child(i)->Owner(), effect, nearest, local, visit);
}
}  // namespace detail

template <class F>
void WalkInterface(Canvas& canvas, F&& visit) {
    SceneObject& root = canvas.Owner();
    detail::WalkInterfaceFrom(root, FadeGroup::EffectOn(root.Parent()), nullptr, Rect{}, visit);
}

}  // namespace engine
