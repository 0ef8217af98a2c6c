#pragma once
// A clickable interface element. It takes input through the graphics on its object (and those
// below it that have no button of their own); an object with a button and no graphic takes
// input through its own rect. A press and a release over the same button make one click.
//
// Listeners come in two kinds. Persistent ones are wired by scene data: they survive
// RemoveAllRuntimeListeners and are copied when the button is cloned (a target given as an
// object is remapped to the clone when it lies inside the cloned tree). Runtime ones are added
// by code, removed by RemoveAllRuntimeListeners and not copied. Persistent listeners run first.

#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    using Token = Event<>::Token;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Active in the scene, interactable, and under no fade group that is not interactable.
    bool IsClickable() const;

    Token AddListener(std::function<void()> fn) { return runtime_.Add(std::move(fn)); }
    template <class C>
    void AddListener(C* owner, void (C::*method)()) {
        runtime_.Add(owner, method);
    }
    void RemoveAllRuntimeListeners() { runtime_.Clear(); }

    // Copied as it is when cloned: it must not capture anything inside the cloned tree.
    void AddPersistentListener(std::function<void()> fn);
    // Skipped once the target has died.
    template <class C>
    void AddPersistentListener(C* target, void (C::*method)()) {
        persistent_.push_back({Ref<Component>(target), true,
                               [method](Component& c) { (static_cast<C&>(c).*method)(); }});
    }

    // Clicks as a press and release would: raises the listeners only when clickable.
    // Returns whether it did.
    bool Click();

    // A press on the button while it is shown but not interactable (it cannot act now), so it
    // can say why; never raised under a fade group that holds input off.
    Token AddRefusedListener(std::function<void()> fn) { return refused_.Add(std::move(fn)); }
    // Raises the refused listeners when the button is shown and not interactable; whether it did.
    bool Refuse();

    void RemapRefs(const CloneMap& map) override;

private:
    struct Persistent {
        Ref<Component> target;
        bool bound = false;                    // whether `target` matters
        std::function<void(Component&)> call;  // gets the target (or this button when unbound)
    };

    std::vector<Persistent> persistent_;
    Event<> runtime_;
    Event<> refused_;
    bool interactable_ = true;
};

}  // namespace engine
