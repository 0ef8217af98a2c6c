/*
 * Keeps the lists of shown canvases and turns pointer state into button clicks and hover answers.
 * ProcessInput refreshes the canvases, gathers targets in draw order if a press, release or touch
 * needs them, lets Track match pointers with the topmost target, and calls the buttons last.
 * Clicks and refusals wait as Refs until the matching is over, since a listener may change the
 * interface while targets_ holds raw pointers. On a quiet step the mouse is marked stale and
 * ElementUnder gathers on demand.
 */
#include "platform/interface/event_system.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/immediate_gui.hpp"
#include "platform/interface/interface_graphic.hpp"
#include "platform/interface/interface_part.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/interface_walk.hpp"

namespace engine {
namespace {

// Sibling indices from the top level down: comparing them compares scene order.
void ScenePath(const Scene& scene, const SceneObject& o, std::vector<size_t>& out) {
    // Gives {1, 2} for the third child of the second root. Its parent's path {1} is a prefix and
    // compares lower, so parents come before their children.
    out.clear();
    const SceneObject* at = &o;
    for (const SceneObject* parent = at->Parent(); parent; at = parent, parent = at->Parent()) {
        const auto& siblings = parent->GetTransform().Children();
        out.push_back(static_cast<size_t>(
            std::find(siblings.begin(), siblings.end(), &at->GetTransform()) - siblings.begin()));
    }
    const auto& roots = scene.Roots();
    out.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    std::reverse(out.begin(), out.end());
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(&scene), gui_(std::make_unique<ImmediateGui>()) {
    pointers_.push_back(Pointer{});
}

EventSystem::~EventSystem() = default;

Canvas* EventSystem::Registered::Live() const {
    Canvas* c = canvas.Get();
    // A canvas hidden and shown again carries a new serial, so its old entry fails here although
    // the canvas exists, and it is not listed twice.
    return c && c->registration_.serial == serial ? c : nullptr;
}

EventSystem::CanvasList& EventSystem::ListOf(const Canvas& canvas) {
    return canvas.Space() == CanvasSpace::World ? worldCanvases_ : canvases_;
}

void EventSystem::AddCanvas(Canvas& canvas) {
    if (canvas.registration_.serial != 0) return;
    canvas.registration_.serial = nextSerial_++;
    ListOf(canvas).entries.push_back({Ref<Canvas>(&canvas), canvas.registration_.serial});
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    if (canvas.registration_.serial == 0) return;
    canvas.registration_.serial = 0;
    CanvasList& list = ListOf(canvas);
    // With five entries the first two hides return early (2 < 5, 4 < 5) and the third sweeps (6 is
    // not below 5). The serial is zeroed beforehand, so the sweep also drops the canvas being
    // hidden.
    if (++list.stale * 2 < list.entries.size()) return;
    std::erase_if(list.entries, [](const Registered& r) { return !r.Live(); });
    list.stale = 0;
}

const std::vector<Canvas*>& EventSystem::WorldCanvases() {
    shownWorld_.clear();
    for (const Registered& r : worldCanvases_.entries)
        if (Canvas* canvas = r.Live(); canvas && canvas->IsActive()) shownWorld_.push_back(canvas);
    return shownWorld_;
}

const std::vector<Canvas*>& EventSystem::Canvases() {
    // The result is a member refilled on each call, so finish with it before asking again.
    ordered_.clear();
    for (const Registered& r : canvases_.entries)
        if (Canvas* canvas = r.Live(); canvas && canvas->IsActive()) ordered_.push_back(canvas);
    if (ordered_.size() > 1) {
        // Few canvases, shallow paths: cheap enough to redo every frame, and reparenting is seen.
        static std::vector<size_t> a, b;
        std::stable_sort(ordered_.begin(), ordered_.end(), [this](Canvas* x, Canvas* y) {
            if (x->SortOrder() != y->SortOrder()) return x->SortOrder() < y->SortOrder();
            ScenePath(*scene_, x->Owner(), a);
            ScenePath(*scene_, y->Owner(), b);
            return a < b;
        });
    }
    return ordered_;
}

void EventSystem::RefreshCanvases() {
    for (Canvas* canvas : Canvases()) canvas->Refresh();
}

void EventSystem::CollectTargets() {
    targets_.clear();
    targetsFresh_ = true;
    for (Canvas* canvas : Canvases()) {
        WalkInterface(*canvas, [this](const InterfaceNode& node) {
            if (!node.effect.blocksInput || !node.rect) return;
            // A button that cannot act still becomes a target: it hides what lies beneath it and
            // can be refused, though not clicked.
            const bool clickable =
                node.button && node.effect.interactable && node.button->Interactable();
            const Transform& t = node.object.GetTransform();
            const size_t first = targets_.size();
            // An object with graphics is hit through its enabled, input-taking ones; if none
            // qualifies, its own button gets no target either. The button's rect stands in only
            // where there is no graphic.
            if (node.hasGraphic) {
                for (const auto& c : node.object.Components()) {
                    if (!(InterfacePartsOf(*c) & kPartGraphic)) continue;
                    auto* g = static_cast<InterfaceGraphic*>(c.get());
                    if (g->Enabled() && g->TakesInput())
                        targets_.push_back({&t, node.localRect, {}, g, node.button, clickable});
                }
            } else if (node.ownButton) {
                targets_.push_back({&t, node.localRect, {}, node.button, node.button, clickable});
            }
            // Targets of one object share a rect, so the bounds are computed once, and not at all
            // when none was added.
            if (targets_.size() == first) return;
            const Rect bounds = InterfaceRect::ScreenBounds(t, node.localRect);
            for (size_t i = first; i < targets_.size(); ++i) targets_[i].bounds = bounds;
        });
    }
}

const EventSystem::Target* EventSystem::HitAt(glm::vec2 point) const {
    // Goes from the top element down. Testing before decrementing lets the unsigned index stop at
    // zero, and an empty list gives null.
    for (size_t i = targets_.size(); i-- > 0;) {
        const Target& t = targets_[i];
        // The bounds are upright and cover more than a turned element does, so the local test has
        // the last word.
        if (t.bounds.Contains(point) && InterfaceRect::LocalContains(*t.transform, t.local, point))
            return &t;
    }
    return nullptr;
}

void EventSystem::Track(Pointer& pointer, glm::vec2 position, bool wentDown, bool wentUp) {
    pointer.position = position;
    pointer.overStale = false;
    const Target* hit = HitAt(position);
    pointer.over.Reset(hit ? hit->element : nullptr);
    // Down is handled before up, so a press and release arriving in one step still click. A press
    // on nothing clickable clears the earlier one.
    if (wentDown) pointer.pressed.Reset(hit && hit->clickable ? hit->button : nullptr);
    // A press on a control that cannot act: answered once the pointers are matched.
    if (wentDown && hit && hit->button && !hit->clickable &&
        std::find(refusals_.begin(), refusals_.end(), hit->button) == refusals_.end())
        refusals_.emplace_back(*hit->button);
    if (wentUp) {
        Button* pressed = pointer.pressed.Get();
        // The press is held while the pointer wanders: sliding off and back before release still
        // clicks, releasing elsewhere does not. The target must be clickable at release too, and
        // the search stops two pointers from queuing one button twice.
        if (pressed && hit && hit->clickable && hit->button == pressed &&
            std::find(clicks_.begin(), clicks_.end(), pressed) == clicks_.end())
            clicks_.emplace_back(*pressed);
        pointer.pressed.Reset();
    }
}

void EventSystem::ProcessInput(const Input& input) {
    RefreshCanvases();
    clicks_.clear();
    refusals_.clear();
    targetsFresh_ = false;
    // The pointer count matters when the last finger lifts: Touches() is then empty, but the
    // release still needs targets to hit.
    const bool news = input.PointerWentDown() || input.PointerWentUp() ||
                      !input.Touches().empty() || pointers_.size() > 1;
    if (news) {
        CollectTargets();
        Track(pointers_[0], input.PointerPosition(), input.PointerWentDown(),
              input.PointerWentUp());
    } else {
        pointers_[0].position = input.PointerPosition();
        pointers_[0].overStale = true;
    }

    // Touches carry no phase: a finger id that appears went down, one that vanished went up
    // where it was last seen.
    for (size_t i = 1; i < pointers_.size(); ++i) pointers_[i].seen = false;
    for (const Touch& touch : input.Touches()) {
        auto it = std::find_if(pointers_.begin() + 1, pointers_.end(),
                               [&](const Pointer& p) { return p.id == touch.fingerId; });
        const bool isNew = it == pointers_.end();
        if (isNew) {
            Pointer fresh;
            fresh.id = touch.fingerId;
            pointers_.push_back(fresh);
            // push_back may move the storage, so the iterator is taken afresh.
            it = pointers_.end() - 1;
        }
        it->seen = true;
        Track(*it, touch.position, isNew, false);
    }
    // Runs backwards so that erasing leaves the indices still to visit unchanged.
    for (size_t i = pointers_.size(); i-- > 1;) {
        if (pointers_[i].seen) continue;
        Track(pointers_[i], pointers_[i].position, false, true);
        pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // After every pointer is matched, so a listener that rearranges the interface cannot skew
    // the hits; Click checks again that the button may still be clicked.
    for (size_t i = 0; i < clicks_.size(); ++i)
        if (Button* b = clicks_[i].Get()) b->Click();
    clicks_.clear();
    for (size_t i = 0; i < refusals_.size(); ++i)
        if (Button* b = refusals_[i].Get()) b->Refuse();
    refusals_.clear();
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Component* EventSystem::ElementUnder(int pointerId) {
    Pointer* p = FindPointer(pointerId);
    if (p && p->overStale) {
        if (!targetsFresh_) CollectTargets();
        const Target* hit = HitAt(p->position);
        p->over.Reset(hit ? hit->element : nullptr);
        p->overStale = false;
    }
    Component* element = p ? p->over.Get() : nullptr;
    // The element may have been hidden, switched off or put under a non-blocking group since it
    // was recorded, for example by a click listener in the same step, so its state is tested anew.
    if (!element || !element->IsActive()) return nullptr;
    if (auto* g = dynamic_cast<InterfaceGraphic*>(element); g && !g->IsHitTarget()) return nullptr;
    if (!FadeGroup::EffectOn(&element->Owner()).blocksInput) return nullptr;
    return element;
}

bool EventSystem::IsPointerOverInterface(int pointerId) {
    return ElementUnder(pointerId) != nullptr;
}

}  // namespace engine
