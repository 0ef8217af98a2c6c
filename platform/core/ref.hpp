#pragma once
// Checked reference to an engine object (scene object, transform, component). After its target
// is destroyed it reads as absent. Cloning remaps references that point inside the cloned tree.

#include <cstddef>
#include <type_traits>
#include <unordered_map>

#include "platform/core/object.hpp"

namespace engine {

// Old object -> its clone, filled while a tree is cloned.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) {
        map_[original.Id().index] = {original.Id(), &clone};
    }
    Object* Find(ObjectId original) const {
        auto it = map_.find(original.index);
        return it != map_.end() && it->second.first == original ? it->second.second : nullptr;
    }

private:
    std::unordered_map<uint32_t, std::pair<ObjectId, Object*>> map_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        id_ = target ? static_cast<const Object*>(target)->Id() : ObjectId{};
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return ptr_ && Object::Find(id_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }

    // Point at the clone when the target was part of a cloned tree; otherwise keep the target.
    void Remap(const CloneMap& map) {
        if (!ptr_) return;
        if (Object* clone = map.Find(id_)) Reset(dynamic_cast<T*>(clone));
    }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
