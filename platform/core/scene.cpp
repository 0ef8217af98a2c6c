/*
 * Owns the objects of a scene and drives their components through each frame. storage_ holds the
 * objects, while the transforms' links, roots_ and templates_ give the tree its shape. Step sets
 * the clock, then goes through input, physics, frame hooks, routines and tweens, and ends by
 * freeing what Destroy has queued, so a destroyed object stays usable until then. Hooks may
 * create, hide or destroy things at nearly any point, which is why the code sets its flags before
 * calling them, asks for activity again afterwards and holds Refs across calls.
 */
#include "platform/core/scene.hpp"

#include <algorithm>
#include <cassert>

#include "platform/audio/audio.hpp"
#include "platform/core/component.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/interface/event_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tweens.hpp"

namespace engine {
namespace {
Scene* g_active = nullptr;
}

Scene::Scene()
    : tweens_(std::make_unique<Tweens>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      events_(std::make_unique<EventSystem>(*this)),
      audio_(std::make_unique<Audio>()),
      haptics_(std::make_unique<Haptics>()) {}

Scene::~Scene() {
    // Another scene may have started since and taken the place, so only this scene's own entry is
    // cleared.
    if (g_active == this) g_active = nullptr;
    // Show and Hide return at once from here on, so teardown runs no hooks through them.
    started_ = false;
    // Objects go first, while the services their components may release into still exist.
    roots_.clear();
    templates_.clear();
    order_.clear();
    for (const auto& [list, hook] : HookLists()) list->clear();
    storage_.clear();
}

Scene* Scene::Active() {
    return g_active;
}

int Scene::LayerIndex(std::string_view name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    // An unknown name goes at the end, so indices already handed out keep their meaning: with two
    // layers known, a new one gets 2.
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size() - 1);
}

SceneObject& Scene::Store(std::unique_ptr<SceneObject> object) {
    // Must match the object's position in storage_, as DestroyNow uses it to remove the object
    // without a search.
    object->storageIndex_ = storage_.size();
    storage_.push_back(std::move(object));
    return *storage_.back();
}

void Scene::Link(SceneObject& child, SceneObject* parent) {
    Transform& t = child.transform_;
    if (parent) {
        t.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&t);
    } else if (child.template_) {
        // A template without a parent stays out of roots_, so ForEachObject and FindObject do not
        // reach it.
        t.parent_ = nullptr;
        templates_.push_back(&child);
    } else {
        t.parent_ = nullptr;
        roots_.push_back(&child);
    }
}

void Scene::Unlink(SceneObject& child) {
    Transform& t = child.transform_;
    if (t.parent_) {
        t.LeaveFreshChildren();
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else {
        // A parentless object is in one of the two lists; erasing it from the other changes
        // nothing.
        std::erase(roots_, &child);
        std::erase(templates_, &child);
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& o = Store(std::make_unique<SceneObject>(*this, std::move(name)));
    // Set before Link, which reads it to choose the list. A child of a template belongs to the
    // template too.
    o.template_ = parent && parent->template_;
    Link(o, parent);
    Joined(o);
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : !o.template_;
    return o;
}

SceneObject& Scene::CreateTemplate(std::string name) {
    SceneObject& o = Store(std::make_unique<SceneObject>(*this, std::move(name)));
    o.template_ = true;
    Link(o, nullptr);
    return o;
}

// Copies an object, then its components, then its children by recursion, and notes each original
// with its copy in the map. References inside the copies are left as cloned; the caller remaps
// them once the whole tree exists.
SceneObject& Scene::CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& made) {
    SceneObject& copy = Store(std::make_unique<SceneObject>(*this, original.name_));
    copy.activeSelf_ = original.activeSelf_;
    copy.layer_ = original.layer_;
    Link(copy, parent);
    Joined(copy);
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    map.Add(original, copy);
    map.Add(original.transform_, copy.transform_);
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->CloneComponent();
        map.Add(*c, *cc);
        made.push_back(cc.get());
        copy.Attach(std::move(cc));
    }
    for (const Transform* child : original.transform_.children_)
        CloneTree(child->Owner(), &copy, map, made);
    return copy;
}

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> made;
    // The old value is put back rather than false, so a clone made while another is under way does
    // not end the outer one. While the flag is set no creation hook runs, so none sees a
    // half-built tree.
    const bool wasInClone = inClone_;
    inClone_ = true;
    SceneObject& root = CloneTree(original, parent, map, made);
    // Only now has every object of the tree its clone, so a reference to one copied late is found
    // as well.
    for (Component* c : made) c->RemapRefs(map);
    inClone_ = wasInClone;
    root.transform_.Changed(Transform::kAll, Transform::kAll);
    // Comes after inClone_ is restored, because Show does nothing while it is set. A clone without
    // a parent counts as being under an active one.
    root.RefreshActivity(parent ? parent->activeInHierarchy_ : true);
    return root;
}

SceneObject& Scene::Clone(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                          SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> made;
    const bool wasInClone = inClone_;
    inClone_ = true;
    SceneObject& root = CloneTree(original, parent, map, made);
    // Placed before the activity refresh, so creation hooks already see the final position and
    // rotation.
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    for (Component* c : made) c->RemapRefs(map);
    inClone_ = wasInClone;
    root.RefreshActivity(parent ? parent->activeInHierarchy_ : true);
    return root;
}

void Scene::ComponentAttached(Component& c) {
    c.OnAttached();
    c.LearnLacks();
    if (!c.InPicture()) c.lacks_ |= Component::kPictureHook;
    // Components of a new object go in with it.
    if (c.owner_->listed_ && !orderDirty_) joins_.emplace_back(*c.owner_);
    // Before Start, during a clone or on an inactive object the creation hooks wait; Start or Show
    // runs them later.
    if (!started_ || inClone_ || !c.owner_->activeInHierarchy_) return;
    // Set before the hook, so hiding and showing the object inside OnCreate cannot run OnCreate a
    // second time.
    c.created_ = true;
    MayStart(c);
    c.OnCreate();
    if (c.IsActive()) c.OnShown();
}

void Scene::Show(SceneObject& object) {
    if (!started_ || inClone_) return;
    auto& comps = object.components_;
    // Walked by index, since a hook may attach a component to this object and make the vector
    // reallocate.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        MayStart(c);
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
        }
        if (!object.activeInHierarchy_) return;  // a creation hook hid it again
        c.OnShown();
    }
}

void Scene::Hide(SceneObject& object) {
    if (!started_ || inClone_) return;
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        // A component that was never created was never shown either, so it gets no OnHidden.
        if (!c.created_) continue;
        routines_.StopAllOf(c.Id());
        c.OnHidden();
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    // Repeated calls in one frame queue the object once. The queue holds Refs, so an object freed
    // earlier along with its parent reads as null.
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::Start() {
    if (started_) return;
    started_ = true;
    g_active = this;
    // The clock is set before any hook, so a routine started in OnCreate measures its first wait
    // from the right time.
    routines_.SetClock(time_.Now(), time_.FrameCount());
    RebuildOrder();
    // Taken as Refs because the hooks below may create or destroy components and so change order_.
    std::vector<Ref<Component>> starting;
    starting.reserve(order_.size());
    for (const Listed& l : order_) starting.emplace_back(l.component);
    for (auto& ref : starting) {
        Component* c = ref.Get();
        if (!c || c->created_ || !c->IsActive()) continue;
        c->created_ = true;
        c->OnCreate();
        if (c->IsActive()) c->OnShown();
    }
    // A second pass, so that OnFirstActive runs only after the OnCreate hooks of the whole list.
    for (auto& ref : starting) {
        Component* c = ref.Get();
        if (!c || !c->created_ || c->started_ || !c->IsActive()) continue;
        c->started_ = true;
        c->OnFirstActive();
    }
    // Created here but hidden by then: started once shown, which sets the flag again.
    firstActivePending_ = true;
    walkStarting_ = true;
}

void Scene::Step(float dt) {
    if (!started_) Start();
    time_.BeginFrame(dt);
    routines_.SetClock(time_.Now(), time_.FrameCount());
    SampleInput();
    RunPhysics();
    RunFrameHooks();
    ResumeRoutines();
    AdvanceTweens();
    FlushDestroyed();
}

void Scene::SampleInput() {
    input_.Sample(pointerDevice_);
    events_->ProcessInput(input_);
}

void Scene::RunPhysics() {
    const int steps = time_.TakePhysicsSteps();
    for (int s = 0; s < steps; ++s) {
        // Refreshed for each step, since the trigger hooks of the step before may have changed the
        // scene.
        RefreshOrder();
        {
            // The guard ends with this block, before the physics step and the trigger hooks run.
            const Walking walking(*this);
            for (const Listed& l : physicsOrder_)
                if (l.component->started_ && l.component->IsActive()) l.component->OnPhysicsStep();
        }
        physics_->Step(time_.PhysicsStep());
        physics_->DispatchTriggers();
    }
}

void Scene::RunFrameHooks() {
    RefreshOrder();
    const Walking walking(*this);
    if (firstActivePending_) {
        firstActivePending_ = false;
        // What the hooks below create or show is for the next pass.
        std::vector<Ref<Component>> pending;
        pending.swap(starting_);
        // Scene order matters only if a pending component has a first-active hook of its own. If
        // none has, they are marked started without walking order_; after Start the walk is forced
        // once.
        const bool walk = walkStarting_ || !StartWithoutHooks(pending);
        walkStarting_ = false;
        if (walk) {
            for (const Listed& l : order_) {
                Component* c = l.component;
                if (c->created_ && !c->started_ && c->IsActive()) {
                    c->started_ = true;
                    c->OnFirstActive();
                }
            }
        }
        // Not listed yet, so no walk reached them: the next pass may.
        for (const Ref<Component>& ref : pending)
            if (Component* c = ref.Get(); c && !c->listed_ && c->created_ && !c->started_)
                starting_.push_back(ref);
    }
    // Activity is asked at the moment of the call, so a component hidden by an earlier hook in
    // this pass is skipped, as is one whose first-active turn has not come.
    for (const Listed& l : frameOrder_)
        if (l.component->started_ && l.component->IsActive()) l.component->OnFrame();
}

// Checks all the pending components before marking any. With three pending and a hook of its own
// on the third, it returns false with none of them started, and the caller's walk then runs all
// three in scene order.
bool Scene::StartWithoutHooks(const std::vector<Ref<Component>>& pending) {
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        // One not listed yet waits for a pass after it is, as in a walk of order_.
        if (!c || !c->created_ || c->started_ || !c->IsActive() || !c->listed_) continue;
        c->LearnLacks();
        // A type not yet known to lack the hook also lands here. The walk then calls the base
        // OnFirstActive, which records the lack, so later instances of that type can skip the
        // walk.
        if (!(c->lacks_ & Component::kFirstActiveHook)) return false;
    }
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        if (c && c->created_ && c->IsActive() && c->listed_) c->started_ = true;
    }
    return true;
}

void Scene::ResumeRoutines() {
    routines_.ResumeAll();
}

void Scene::AdvanceTweens() {
    tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
}

void Scene::RunInterfaceDraw() {
    // The first drawing pass marks the order dirty, so RefreshOrder takes the change in before
    // drawOrder_ is walked.
    if (!drawing_) {
        drawing_ = true;
        orderDirty_ = true;
    }
    RefreshOrder();
    const Walking walking(*this);
    for (const Listed& l : drawOrder_) {
        Component* c = l.component;
        // A component whose base hook has already reported the lack is skipped even while it is
        // still in the list.
        if (!(c->lacks_ & Component::kDrawHook) && c->started_ && c->IsActive())
            c->OnInterfaceDraw();
    }
}

void Scene::FlushDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first because the hooks below may add to it; additions are taken
        // in the next round of the outer loop.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            SceneObject& owner = c->Owner();
            if (c->created_ && started_) {
                routines_.StopAllOf(c->Id());
                // An inactive component had its OnHidden when it was hidden, so it is not told
                // twice.
                if (owner.activeInHierarchy_) c->OnHidden();
                c->OnDestroyed();
            }
            auto& comps = owner.components_;
            // Looked up only after the hooks, which may have changed the owner's components.
            auto it = std::find_if(comps.begin(), comps.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != comps.end()) {
                Departing(*c);
                comps.erase(it);
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    std::vector<Ref<SceneObject>> doomed;
    object.ForEachInHierarchy([&](SceneObject& o) {
        // Marks the descendants as well, so a hook that calls Destroy on one of them queues
        // nothing.
        o.destroyPending_ = true;
        doomed.emplace_back(o);
    });
    if (started_) {
        for (auto& ref : doomed) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (!c.created_) continue;
                routines_.StopAllOf(c.Id());
                if (o->activeInHierarchy_) c.OnHidden();
                c.OnDestroyed();
            }
        }
    }
    if (!Object::Find(object.Id())) return;
    // Only the top of the doomed tree is unlinked; the links below it go with the objects.
    Unlink(object);
    // Children first, so no freed parent is ever reachable from a live child.
    for (size_t i = doomed.size(); i-- > 0;) {
        SceneObject* o = doomed[i].Get();
        if (!o) continue;
        for (const auto& c : o->components_) Departing(*c);
        const size_t index = o->storageIndex_;
        assert(storage_[index].get() == o);
        // The last object fills the gap. Removing index 1 of five moves the object at 4 into slot
        // 1, which frees the doomed one, and its storageIndex_ becomes 1. If the doomed object is
        // itself last, pop_back frees it.
        if (index != storage_.size() - 1) {
            storage_[index] = std::move(storage_.back());
            storage_[index]->storageIndex_ = index;
        }
        storage_.pop_back();
    }
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& f) {
    // A copy, so f may add or remove roots during the walk.
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) root->ForEachInHierarchy(f);
}

SceneObject* Scene::FindObject(std::string_view name) {
    SceneObject* found = nullptr;
    for (SceneObject* root : roots_) {
        root->ForEachInHierarchy([&](SceneObject& o) {
            // The walk inside a root cannot be cut short, so the test on found keeps the first
            // match.
            if (!found && o.Name() == name) found = &o;
        });
        if (found) break;
    }
    return found;
}

}  // namespace engine
