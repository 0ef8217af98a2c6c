#pragma once
// A node of the scene graph: a name, an active flag, a physics layer, a transform and components.
// An object is active in the scene only when it and all its parents are active. Scene objects are
// owned by their Scene; hold them across frames through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // Shown/hidden hooks run for every object whose activity in the scene changes.
    void SetActive(bool active);

    // True for templates and everything under them: they never run hooks.
    bool IsTemplate() const { return template_; }
    bool IsDestroyPending() const { return destroyPending_; }

    int Layer() const { return layer_; }
    const std::string& LayerName() const;
    void SetLayer(std::string_view name);

    SceneObject* Parent() const;
    // keepWorld: keep the world placement (true) or the local values (false).
    void SetParent(SceneObject* parent, bool keepWorld = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        return FirstOf<T>(components_);
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Depth-first: this object, then its children and their descendants, in scene order.
    template <class F>
    void ForEachInHierarchy(F&& f, bool includeHidden = true);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActivity(bool parentActive);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is in a live hierarchy
    bool template_ = false;
    bool destroyPending_ = false;
    // In the scene's lists: walked by the last full walk or spliced in since. Everything below
    // an object that is not is new too.
    bool listed_ = false;
    size_t storageIndex_ = 0;
};

template <class F>
void SceneObject::ForEachInHierarchy(F&& f, bool includeHidden) {
    if (!includeHidden && !activeInHierarchy_) return;
    f(*this);
    for (size_t i = 0; i < transform_.ChildCount(); ++i)
        transform_.Child(i)->Owner().ForEachInHierarchy(f, includeHidden);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_ && !template_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
        if (T* t = child->Owner().GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_ && !template_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children())
        child->Owner().GetComponentsInChildren<T>(out, includeHidden);
}

}  // namespace engine
