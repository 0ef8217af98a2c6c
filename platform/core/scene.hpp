#pragma once
// Module core (platform/core/): objects and checked refs, events, time, random, transforms,
// scene objects, components, routines and the scene itself (the frame loop).
// May include: input/. The scene owns the tween, physics and interface systems:
// this header only names them, scene.cpp (the one exception) includes them.
//
// The scene: owner of every scene object, the templates, and the frame loop.
//
// Start-up (Start): every creation hook of the objects active in the starting scene runs, in
// scene order (each followed by that component's shown hook), then every first-active hook.
//
// One frame (Step), the same in the window and headless:
//   1. input is sampled from PointerDevice(); the interface event system turns presses into clicks;
//   2. as many physics steps as the frame's scaled time needs; each runs every physics-step hook,
//      the physics world step, then the trigger-entry hooks;
//   3. first-active hooks of components that have not had theirs, then every per-frame hook, in
//      scene order (objects shown during the pass take part from the next frame);
//   4. timed routines are resumed;
//   5. tweens advance: scaled time, then real time, running their callbacks;
//   6. objects and components marked for destruction are destroyed (their hooks run then);
//   7. (Draw, called separately by the window) the frame is drawn, with the interface pass.
//
// Scene order is depth first: a top-level object, then its children in order, then the next
// top-level object. Destroy is always deferred to step 6.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace engine {

class Audio;
class Camera;
class Haptics;
class Tweens;
class PhysicsWorld;
class EventSystem;

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene that was started last and is still alive (the game has one).
    static Scene* Active();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A template: stored, never active, never runs hooks; cloned at run time.
    SceneObject& CreateTemplate(std::string name);

    // Clone at a world position and rotation, under a parent (or at the top level).
    SceneObject& Clone(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                       SceneObject* parent = nullptr);
    // Clone under a parent keeping the original's local placement (top level when null).
    SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);

    // Deferred to the end of the frame; children go with their object.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    void Start();
    bool IsStarted() const { return started_; }
    void Step(float dt);

    // Phases of Step, exposed for tests and for the window loop.
    void SampleInput();
    void RunPhysics();
    void RunFrameHooks();
    void ResumeRoutines();
    void AdvanceTweens();
    void FlushDestroyed();
    void RunInterfaceDraw();

    Time& GetTime() { return time_; }
    Input& GetInput() { return input_; }
    PointerState& PointerDevice() { return pointerDevice_; }
    RoutineScheduler& Routines() { return routines_; }
    Tweens& GetTweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    EventSystem& Events() { return *events_; }
    // Silent until a runner gives it a device (Audio::SetBackend).
    Audio& GetAudio() { return *audio_; }
    // Still until a runner gives it a device (Haptics::SetBackend).
    Haptics& GetHaptics() { return *haptics_; }
    // The source of purely visual effects, never the game's (Random::Effects).
    Random& EffectsRandom() { return Random::Effects(); }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    // The render module's cameras of this scene, in the order they joined their objects; dead
    // entries are the camera module's to drop (Camera::Main).
    std::vector<Ref<Camera>>& Cameras() { return cameras_; }

    int LayerIndex(std::string_view name);  // adds the name when new
    const std::string& LayerName(int index) const { return layers_[static_cast<size_t>(index)]; }

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return storage_.size(); }
    // Calls f for every object of the live scene (not templates), in scene order.
    void ForEachObject(const std::function<void(SceneObject&)>& f);
    SceneObject* FindObject(std::string_view name);

    // A component found it has no hook of its own of some kind: the hook lists leave it out
    // from the next pass on.
    void HookListsStale() { hookListsStale_ = true; }

    // Calls f for each shown component drawn in the 3D picture (Component::InPicture), in scene
    // order, without walking the rest of the scene.
    template <class F>
    void ForEachInPicture(F&& f) {
        RefreshOrder();
        const Walking walking(*this);
        for (const Listed& l : pictureOrder_)
            if (l.component->IsActive()) f(*l.component);
    }

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& Store(std::unique_ptr<SceneObject> object);
    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                           std::vector<Component*>& made);
    void Link(SceneObject& child, SceneObject* parent);
    void Unlink(SceneObject& child);
    void ComponentAttached(Component& c);
    void Show(SceneObject& object);
    void Hide(SceneObject& object);
    // The component lists (scene_order.cpp).
    void RebuildOrder();
    // order_ and the hook lists as the hierarchy and the components are now.
    void RefreshOrder();
    // A new object joined the live scene: noted unless it goes in with a new parent's subtree.
    void Joined(SceneObject& object);
    // Splices what joined since the walk into the lists where a walk would put it.
    void TakeInJoins();
    // The last listed component of the object's own, of its subtree, or before it in scene
    // order; null when there is none.
    static Component* LastListedOwn(const SceneObject& object);
    static Component* LastListedIn(const SceneObject& object);
    Component* ListedBefore(const SceneObject& object) const;
    void TakeGap(Component* anchor, std::vector<Component*>& out);
    size_t SiblingCount(const SceneObject* parent) const;
    SceneObject& Sibling(const SceneObject* parent, size_t i) const;
    size_t SiblingIndex(const SceneObject& object) const;
    void DestroyNow(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> storage_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> templates_;
    std::vector<std::string> layers_{"Default"};

    struct Listed {
        Component* component;  // live: what is freed leaves the lists before anything reads them
    };
    std::vector<Listed> order_;  // every component of the live scene, in scene order
    // order_ without the components that lack that hook.
    std::vector<Listed> frameOrder_, physicsOrder_, drawOrder_, pictureOrder_;
    // The hook lists with the bit that leaves a component out of each.
    std::array<std::pair<std::vector<Listed>*, uint8_t>, 4> HookLists();
    // A pass walks the lists themselves: nothing a hook does changes them (additions, moves and
    // removals are only noted, and taken in by the next RefreshOrder), so what is listed when the
    // pass begins is what it walks, and components are not freed before step 6.
    bool walking_ = false;
    struct Walking {
        explicit Walking(Scene& s) : scene(s) { scene.walking_ = true; }
        ~Walking() { scene.walking_ = false; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
        Scene& scene;
    };
    bool orderDirty_ = true;  // objects were moved to another parent: walk again
    // Since the walk: new subtrees whose parent is listed (or at the top level), and listed
    // objects that were given components; may hold destroyed ones. Empty while orderDirty_.
    std::vector<Ref<SceneObject>> joins_;
    std::vector<Listed> spare_;  // the lists are spliced into it, then swapped
    // The addresses of the listed components freed since the lists were last cleaned, sorted
    // when they are. Kept as integers: the objects are gone, and only integers compare in order.
    // None of them can be back in the lists before the cleaning.
    std::vector<std::uintptr_t> departed_;
    // A bit for each address in departed_ (one bit may stand for several): most listed entries
    // are told apart by one word, without searching departed_. A battle's frame frees a few
    // hundred listed components; at that many, about one entry in fifty needs the search.
    std::array<uint64_t, 256> departedBits_{};
    static std::uintptr_t Address(const Component* c) {
        return reinterpret_cast<std::uintptr_t>(c);
    }
    static size_t DepartedBit(std::uintptr_t address) {
        // The address's bits mixed into the top fourteen; the low four are alike for every object.
        return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 50);
    }
    void Departing(const Component& c) {
        if (!c.listed_) return;
        departed_.push_back(Address(&c));
        const size_t bit = DepartedBit(departed_.back());
        departedBits_[bit / 64] |= uint64_t{1} << (bit % 64);
    }
    void ForgetDeparted() {
        // Few bits are set: clearing their words is cheaper than clearing all.
        if (departed_.size() < departedBits_.size() / 4) {
            for (const std::uintptr_t address : departed_)
                departedBits_[DepartedBit(address) / 64] = 0;
        } else {
            departedBits_.fill(0);
        }
        departed_.clear();
    }
    bool Departed(const Listed& l) const;
    bool hookListsStale_ = true;
    // The interface pass has run: until then (headless runs never draw) drawOrder_ stays empty,
    // and is walked into being by the first pass.
    bool drawing_ = false;
    // The hooks each component type was found to leave to the base (Component::Lacks), learned
    // by this scene's components alone.
    // Keyed by the type's own record: hashing its address is cheap, where a type_index hashes the
    // type's name. (Were a type to have two records, each would only learn on its own.)
    std::unordered_map<const std::type_info*, uint8_t> typeLacks_;
    // Some component may be created, active and not yet started: only then does the
    // first-active pass have anything to do. Set whenever a component is created or shown.
    bool firstActivePending_ = false;
    // The components created or shown since the last first-active pass, which are all it may
    // start, unless walkStarting_ says some others may be among them (set at start-up).
    std::vector<Ref<Component>> starting_;
    bool walkStarting_ = true;
    void MayStart(Component& c) {
        firstActivePending_ = true;
        starting_.emplace_back(c);
    }
    // Starts what is pending without walking order_, where no first-active hook of its own is
    // among it (so their order cannot matter); false, starting nothing, otherwise.
    bool StartWithoutHooks(const std::vector<Ref<Component>>& pending);

    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    Time time_;
    Input input_;
    PointerState pointerDevice_;
    RoutineScheduler routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    Screen screen_;
    std::vector<Ref<Camera>> cameras_;
    bool started_ = false;
    bool inClone_ = false;
};

}  // namespace engine
