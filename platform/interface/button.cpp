#include "platform/interface/button.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/interface/fade_group.hpp"

namespace engine {

bool Button::IsClickable() const {
    return interactable_ && IsActive() && FadeGroup::EffectOn(&Owner()).interactable;
}

void Button::AddPersistentListener(std::function<void()> fn) {
    persistent_.push_back({Ref<Component>(), false, [fn = std::move(fn)](Component&) { fn(); }});
}

bool Button::Refuse() {
    if (interactable_ || !IsActive() || !FadeGroup::EffectOn(&Owner()).interactable) return false;
    refused_.Raise();
    return true;
}

bool Button::Click() {
    if (!IsClickable()) return false;
    // Listeners may add listeners (first called next click) or destroy things; the button itself
    // lives until the end of the frame.
    const size_t count = persistent_.size();
    for (size_t i = 0; i < count; ++i) {
        Persistent p = persistent_[i];
        if (!p.bound) {
            p.call(*this);
        } else if (Component* target = p.target.Get()) {
            p.call(*target);
        }
    }
    runtime_.Raise();
    return true;
}

void Button::RemapRefs(const CloneMap& map) {
    for (Persistent& p : persistent_) p.target.Remap(map);
}

}  // namespace engine
