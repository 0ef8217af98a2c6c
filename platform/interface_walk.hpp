#pragma once
// Depth-first walk of a canvas's active objects in draw order (an object before its children),
// carrying what the fade groups above add up to and the nearest button (the object's own first).
// Shared by hit testing and drawing so that both see the same order.

#include "platform/button.hpp"
#include "platform/canvas.hpp"
#include "platform/fade_group.hpp"
#include "platform/scene_object.hpp"

namespace engine {

struct InterfaceNode {
    SceneObject& object;
    FadeGroup::Effect effect;
    Button* button;  // may be absent
    bool ownButton;  // the button sits on this object
};

namespace detail {
template <class F>
void WalkInterfaceFrom(SceneObject& o, const FadeGroup::Effect& above, Button* button, F& visit) {
    if (!o.IsActiveInHierarchy()) return;
    const FadeGroup::Effect effect = above.Under(o);
    Button* own = o.GetComponent<Button>();
    Button* nearest = own ? own : button;
    visit(InterfaceNode{o, effect, nearest, own != nullptr});
    // Index loop over the live list: nothing in a walk adds or removes children.
    const Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        WalkInterfaceFrom(t.Child(i)->Owner(), effect, nearest, visit);
}
}  // namespace detail

template <class F>
void WalkInterface(Canvas& canvas, F&& visit) {
    SceneObject& root = canvas.Owner();
    detail::WalkInterfaceFrom(root, FadeGroup::EffectOn(root.Parent()), nullptr, visit);
}

}  // namespace engine
