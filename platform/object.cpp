/*
 * Gives every object an id of slot index and generation, so that a stale id finds nothing even
 * after its slot is reused. Construction takes a slot, the most recently freed first, and
 * destruction releases it.
 */
#include "platform/object.hpp"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

ObjectId Acquire(Object* object) {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

}  // namespace

Object::Object() : id_(Acquire(this)) {}

// A copy is an object of its own and gets a fresh id.
Object::Object(const Object&) : id_(Acquire(this)) {}

Object::~Object() {
    Table& t = table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Outdates the ids already given out: after slot 5 at generation 1 is freed, {5, 1} no longer
    // matches. Wrapping skips zero, so no id carries generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return table().live;
}

}  // namespace engine
