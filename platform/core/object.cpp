/*
 * Gives each constructed object a slot in one table and takes it back in the destructor, so that
 * an id resolves to a live pointer or to null. Freed slots are reused before the table grows.
 */
#include "platform/core/object.hpp"

#include <cassert>

namespace engine {

struct ObjectTable {
    std::vector<Object::Slot> slots{Object::Slot{}};  // index 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;

    ObjectTable() { Publish(); }
    ~ObjectTable() {
        Object::slots_ = nullptr;
        Object::slotCount_ = 0;
    }
    // Where Find reads; moves when the slots grow.
    void Publish() const {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};

namespace {

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

ObjectId Acquire(Object* object) {
    ObjectTable& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growing may have moved the buffer, and Find would go on reading the old one.
        t.Publish();
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

}  // namespace

Object::Object() : id_(Acquire(this)) {}

Object::Object(const Object&) : id_(Acquire(this)) {}

Object::~Object() {
    ObjectTable& t = table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Ids of the dead object stop matching before the slot is reused. The count wraps from
    // 0xffffffff to 1, skipping 0.
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
}

size_t Object::LiveCount() {
    return table().live;
}

}  // namespace engine
