/*
 * Keeps an object's own active flag, its effective activity and its place in the hierarchy
 * consistent. SetActive and SetParent both end in RefreshActivity, which pushes the result down
 * the subtree and has the scene show or hide each object that changed. Linking, layer names and
 * component lists stay with the scene.
 */
#include "platform/core/scene_object.hpp"

#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

const std::string& SceneObject::LayerName() const {
    return scene_->LayerName(layer_);
}

void SceneObject::SetLayer(std::string_view name) {
    layer_ = scene_->LayerIndex(name);
}

SceneObject* SceneObject::Parent() const {
    return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObject* parent = Parent();
    // A top-level object has no parent to ask, so it counts as being under an active one unless it
    // is a template.
    RefreshActivity(parent ? parent->activeInHierarchy_ : !template_);
}

void SceneObject::RefreshActivity(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !template_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Components get the new state before Show or Hide is called, so code reached from there
        // already sees it.
        for (const auto& c : components_) c->active_ = now;
        if (now) {
            scene_->Show(*this);
        } else {
            scene_->Hide(*this);
        }
    }
    // Index loop: a hook may add or move children.
    for (size_t i = 0; i < transform_.ChildCount(); ++i)
        transform_.Child(i)->Owner().RefreshActivity(activeInHierarchy_);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == Parent()) return;
    // Read before Unlink, while the old parent still determines the world values.
    const glm::vec3 worldPos = transform_.Position();
    const glm::quat worldRot = transform_.Rotation();
    const glm::vec3 worldScale = transform_.LossyScale();
    scene_->Unlink(*this);
    scene_->Link(*this, parent);
    // Its hooks run at another place now: the lists are walked again.
    scene_->orderDirty_ = true;
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5.
        transform_.SetLocalScale(worldScale / parentScale);
    }
    // Under another parent every derived value goes stale, even where a local value came out the
    // same.
    transform_.Changed(Transform::kAll, Transform::kAll);
    const bool isTemplate = parent && parent->template_;
    // Must precede RefreshActivity, which keeps anything flagged as a template inactive.
    ForEachInHierarchy([isTemplate](SceneObject& o) { o.template_ = isTemplate; });
    RefreshActivity(parent ? parent->activeInHierarchy_ : !template_);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    // The reference outlives the move below, since only the owning pointer moves.
    Component& ref = *c;
    ref.owner_ = this;
    ref.active_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    scene_->ComponentAttached(ref);
}

}  // namespace engine
