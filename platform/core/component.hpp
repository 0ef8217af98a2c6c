#pragma once
// Behaviour attached to a scene object. The scene calls the hooks at fixed moments:
//
//   OnAttached     once, when the component joins its object (templates and clones included)
//   OnCreate       once, when the object is first active in the scene (at start-up for the
//                  starting scene, during the clone call for an active clone, or when first shown)
//   OnShown        after OnCreate, and every time the object becomes active in the scene
//   OnFirstActive  once, before the component's first OnFrame
//   OnFrame        every frame while active, in scene order
//   OnPhysicsStep  every physics step while active
//   OnTriggerEntry when a trigger volume of this object touches another collider, or the reverse
//   OnHidden       every time the object stops being active in the scene (its routines stop)
//   OnDestroyed    once, at the end of the frame in which the object or component was destroyed
//   OnInterfaceDraw during the interface drawing pass (windowed runs only)
//
// The scene calls OnFrame, OnPhysicsStep and OnInterfaceDraw only on components that have their
// own, and orders the first-active hooks only among such: the base versions tell it the
// component has none. An override must not call them.
//
// Derive from ComponentOf<MyComponent> (or ComponentOf<MyComponent, MyBase>) so the scene can
// copy it when cloning; override RemapRefs to pass every Ref field to the map, so references
// into the cloned tree point at the clone.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace engine {

class Collider;
class Component;
class Scene;
class SceneObject;
class Transform;

// The first of `components` that is a T, or null.
template <class T>
T* FirstOf(const std::vector<std::unique_ptr<Component>>& components) {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), lacks_(other.lacks_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    bool IsActive() const { return active_; }  // its object is active in the scene
    // The first component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const {
        return FirstOf<T>(SiblingComponents());
    }

    // When the component joins its object (templates and clones included), before any other
    // hook: for a module that keeps a list of its components in the scene.
    virtual void OnAttached() {}
    virtual void OnCreate() {}
    virtual void OnShown() {}
    virtual void OnFirstActive();
    virtual void OnFrame();
    virtual void OnPhysicsStep();
    virtual void OnTriggerEntry(Collider& /*other*/) {}
    virtual void OnHidden() {}
    virtual void OnDestroyed() {}
    virtual void OnInterfaceDraw();

    // The interface roles of the type, as InterfacePart bits
    // (platform/interface/interface_part.hpp); a subclass adds its own to its base's. None for a
    // component outside the interface.
    virtual std::uint8_t InterfaceParts() const { return 0; }

    // Drawn in the 3D picture (a mesh, a particle effect): the scene keeps such components in
    // a list of their own, so a frame's picture need not walk the whole scene.
    virtual bool InPicture() const { return false; }

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual void RemapRefs(const CloneMap& /*map*/) {}

    // Runs the routine up to its first wait. A routine cannot start on a hidden component:
    // the handle then comes back empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class Scene;
    // Hooks the component's class leaves to the base, which the scene then skips (a component
    // not InPicture lacks the picture's).
    enum Hook : uint8_t {
        kFrameHook = 1,
        kPhysicsHook = 2,
        kDrawHook = 4,
        kPictureHook = 8,
        kFirstActiveHook = 16,  // no list: the first-active pass need not walk for it
    };
    void Lacks(Hook hook);
    // Takes in what other components of the same type have shown they lack.
    void LearnLacks();
    // The owner's components, so the template above needs no SceneObject.
    const std::vector<std::unique_ptr<Component>>& SiblingComponents() const;

    SceneObject* owner_ = nullptr;
    uint8_t lacks_ = 0;  // Hook bits; the dynamic type never changes, so neither do they
    bool created_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool listed_ = false;  // in the scene's lists (never copied with the component)
    // The owner's activity in the scene, kept here: every pass asks it of every listed component.
    bool active_ = false;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
