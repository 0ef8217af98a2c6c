// The scene's component lists: order_ and the hook lists, in scene order. A full walk builds
// them; afterwards, what joins the scene (a kill's popup, a component added to a listed object)
// is spliced in at the place a walk would give it, so a frame that makes a few objects does not
// walk thousands. The hook order decides game results: the splice must match a walk exactly.
// Moving an object to another parent still walks everything again.

#include <algorithm>
#include <array>
#include <cassert>
#include <tuple>
#include <utility>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace engine {
namespace {

// Beyond these a frame is building a level, and one walk is cheaper than the searches.
constexpr size_t kMostJoins = 256;
constexpr size_t kMostGaps = 16;

}  // namespace

void Scene::RebuildOrder() {
    assert(!walking_ && "the lists a pass walks change only between passes");
    const auto lists = HookLists();
    order_.clear();
    for (const auto& [list, hook] : lists) list->clear();
    for (SceneObject* root : roots_) {
        root->ForEachInHierarchy([&](SceneObject& o) {
            o.listed_ = true;
            for (auto& c : o.components_) {
                c->listed_ = true;
                const Listed l{c.get()};
                order_.push_back(l);
                for (const auto& [list, hook] : lists)
                    if (!(c->lacks_ & hook) && (drawing_ || list != &drawOrder_))
                        list->push_back(l);
            }
        });
    }
    joins_.clear();
    ForgetDeparted();
    orderDirty_ = false;
    hookListsStale_ = false;
}

std::array<std::pair<std::vector<Scene::Listed>*, uint8_t>, 4> Scene::HookLists() {
    return {{{&frameOrder_, Component::kFrameHook},
             {&physicsOrder_, Component::kPhysicsHook},
             {&drawOrder_, Component::kDrawHook},
             {&pictureOrder_, Component::kPictureHook}}};
}

void Scene::RefreshOrder() {
    assert(!walking_ && "the lists a pass walks change only between passes");
    if (orderDirty_) {
        RebuildOrder();
        return;
    }
    // Removing what was destroyed keeps the rest in order.
    if (!departed_.empty()) {
        std::sort(departed_.begin(), departed_.end());
        const auto destroyed = [this](const Listed& l) { return Departed(l); };
        std::erase_if(order_, destroyed);
        for (const auto& [list, hook] : HookLists()) std::erase_if(*list, destroyed);
        ForgetDeparted();
    }
    if (hookListsStale_) {
        // Every hook list is part of order_: each component learns once.
        for (const Listed& l : order_) l.component->LearnLacks();
        for (const auto& [list, hook] : HookLists()) {
            // A copy to capture: the page's compiler cannot capture a structured binding.
            const auto lacked = hook;
            std::erase_if(
                *list, [lacked](const Listed& l) { return (l.component->lacks_ & lacked) != 0; });
        }
        hookListsStale_ = false;
    }
    if (!joins_.empty()) TakeInJoins();
}

// Told by the address alone: the lists are the one place that still holds it.
bool Scene::Departed(const Listed& l) const {
    const std::uintptr_t address = Address(l.component);
    const size_t bit = DepartedBit(address);
    if (!((departedBits_[bit / 64] >> (bit % 64)) & 1)) return false;
    return std::binary_search(departed_.begin(), departed_.end(), address);
}

void Scene::Joined(SceneObject& object) {
    SceneObject* parent = object.Parent();
    if (orderDirty_ || object.template_ || (parent && !parent->listed_)) return;
    joins_.emplace_back(object);
}

size_t Scene::SiblingCount(const SceneObject* parent) const {
    return parent ? parent->transform_.children_.size() : roots_.size();
}

SceneObject& Scene::Sibling(const SceneObject* parent, size_t i) const {
    return parent ? parent->transform_.children_[i]->Owner() : *roots_[i];
}

// From the back: what joined is at the end, and the searches start from it.
size_t Scene::SiblingIndex(const SceneObject& object) const {
    const SceneObject* parent = object.Parent();
    size_t i = SiblingCount(parent);
    while (i-- > 0 && &Sibling(parent, i) != &object) {
    }
    assert(i < SiblingCount(parent));
    return i;
}

Component* Scene::LastListedOwn(const SceneObject& o) {
    const auto& cs = o.components_;
    for (size_t i = cs.size(); i-- > 0;)
        if (cs[i]->listed_) return cs[i].get();
    return nullptr;
}

// Nothing under an object that is not listed is.
Component* Scene::LastListedIn(const SceneObject& o) {
    if (!o.listed_) return nullptr;
    const auto& children = o.transform_.children_;
    for (size_t i = children.size(); i-- > 0;)
        if (Component* c = LastListedIn(children[i]->Owner())) return c;
    return LastListedOwn(o);
}

// The last listed component before the object in scene order, or null (the very start).
Component* Scene::ListedBefore(const SceneObject& object) const {
    for (const SceneObject* at = &object;;) {
        const SceneObject* parent = at->Parent();
        for (size_t i = SiblingIndex(*at); i-- > 0;)
            if (Component* c = LastListedIn(Sibling(parent, i))) return c;
        if (!parent) return nullptr;
        if (Component* c = LastListedOwn(*parent)) return c;
        at = parent;
    }
}

// What joined right after the anchor (at the very start when null), in scene order: every
// component up to the next listed one. It is listed from now on, and so are the new objects.
void Scene::TakeGap(Component* anchor, std::vector<Component*>& out) {
    const auto take = [&](Component& c) {
        c.listed_ = true;
        out.push_back(&c);
    };
    // True where the gap ends.
    const auto visit = [&](const auto& self, SceneObject& o) -> bool {
        for (const auto& c : o.components_) {
            if (c->listed_) return true;
            take(*c);
        }
        o.listed_ = true;
        for (const Transform* child : o.transform_.children_)
            if (self(self, child->Owner())) return true;
        return false;
    };
    if (!anchor) {
        for (SceneObject* root : roots_)
            if (visit(visit, *root)) return;
        return;
    }
    SceneObject* at = anchor->owner_;
    const auto& own = at->components_;
    auto next =
        std::find_if(own.begin(), own.end(), [&](const auto& c) { return c.get() == anchor; });
    for (++next; next != own.end(); ++next) take(**next);
    for (const Transform* child : at->transform_.children_)
        if (visit(visit, child->Owner())) return;
    for (;;) {
        SceneObject* parent = at->Parent();
        for (size_t i = SiblingIndex(*at) + 1; i < SiblingCount(parent); ++i)
            if (visit(visit, Sibling(parent, i))) return;
        if (!parent) return;
        at = parent;
    }
}

void Scene::TakeInJoins() {
    // Each place where something joined is told by the listed component just before it.
    std::vector<Component*> anchors;
    bool walk = joins_.size() > kMostJoins;
    for (size_t j = 0; j < joins_.size() && !walk; ++j) {
        const SceneObject* o = joins_[j].Get();
        if (!o) continue;
        Component* anchor = o->listed_ ? LastListedOwn(*o) : nullptr;
        if (!anchor) anchor = ListedBefore(*o);
        if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end())
            anchors.push_back(anchor);
        walk = anchors.size() > kMostGaps;
    }
    joins_.clear();
    if (walk) {
        RebuildOrder();
        return;
    }
    if (anchors.empty()) return;

    // Where each gap goes in each list, in one pass: the hook lists hold order_'s entries in
    // its order.
    const auto lists = HookLists();
    constexpr size_t kLists = std::tuple_size_v<decltype(lists)>;
    struct Gap {
        Component* anchor;
        size_t at = 0;                    // in order_
        std::array<size_t, kLists> in{};  // in each hook list
        size_t begin = 0, end = 0;        // in taken
    };
    std::vector<Gap> gaps;
    size_t unplaced = 0;
    for (Component* a : anchors) {
        gaps.push_back({a});
        if (a) ++unplaced;
    }
    std::array<size_t, kLists> next{};
    for (size_t i = 0; i < order_.size() && unplaced > 0; ++i) {
        const Component* c = order_[i].component;
        for (size_t k = 0; k < kLists; ++k) {
            const std::vector<Listed>& list = *lists[k].first;
            if (next[k] < list.size() && list[next[k]].component == c) ++next[k];
        }
        for (Gap& g : gaps)
            if (g.anchor == c) {
                g.at = i + 1;
                g.in = next;
                --unplaced;
            }
    }
    assert(unplaced == 0 && "a listed component is missing from the lists");
    if (unplaced > 0) {
        RebuildOrder();
        return;
    }
    std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.at < b.at; });

    std::vector<Component*> taken;
    for (Gap& g : gaps) {
        g.begin = taken.size();
        TakeGap(g.anchor, taken);
        g.end = taken.size();
    }
    const auto splice = [&](std::vector<Listed>& list, auto place, uint8_t hook) {
        spare_.clear();
        spare_.reserve(list.size() + taken.size());
        size_t from = 0;
        for (const Gap& g : gaps) {
            spare_.insert(spare_.end(), list.begin() + from, list.begin() + place(g));
            for (size_t k = g.begin; k < g.end; ++k)
                if (!(taken[k]->lacks_ & hook)) spare_.push_back({taken[k]});
            from = place(g);
        }
        spare_.insert(spare_.end(), list.begin() + from, list.end());
        list.swap(spare_);
    };
    splice(
        order_, [](const Gap& g) { return g.at; }, 0);
    for (size_t k = 0; k < kLists; ++k)
        if (drawing_ || lists[k].first != &drawOrder_)
            splice(
                *lists[k].first, [k](const Gap& g) { return g.in[k]; }, lists[k].second);
}

}  // namespace engine
