#pragma once
// Identity for everything that can be held across frames (scene objects, their transforms and
// components). Each live object owns a slot in one table; a slot's generation advances when its
// object dies, so a stale Ref answers "absent" instead of pointing at freed memory.
// Single-threaded by design: the game runs on one main thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    // A copy is a new object with its own identity; the source's slot is never shared.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // The live object in that slot, or null when it has died. Inline: every Ref read asks.
    static Object* Find(ObjectId id) {
        if (id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Live objects in the table (for leak checks in soak tests).
    static size_t LiveCount();

private:
    friend struct ObjectTable;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // The table's slots (kept in object.cpp); slot 0 never holds an object.
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;

    ObjectId id_;
};

}  // namespace engine
