#pragma once
// Multicast events with zero or one argument.
//
// - Raising an event with no listener does nothing.
// - Listeners added while the event is being raised are first called at the next raise.
// - Listeners removed while it is being raised are not called if they have not been reached yet.
// - A listener that is a member function of an engine object is skipped once its owner has died.
// - Copying an event (as cloning a component does) gives an event with no listeners.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Token Add(std::function<void(Args...)> fn) {
        Listener l;
        l.token = ++nextToken_;
        l.fn = std::move(fn);
        listeners_.push_back(std::move(l));
        return nextToken_;
    }

    template <class C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Listener l;
        l.token = ++nextToken_;
        l.owner = static_cast<const Object*>(owner)->Id();
        l.key = KeyOf(method);
        l.fn = [owner, method](Args... args) { (owner->*method)(args...); };
        listeners_.push_back(std::move(l));
    }

    // Removes one subscription of that member function of that owner (the latest).
    template <class C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        const ObjectId id = static_cast<const Object*>(owner)->Id();
        const auto key = KeyOf(method);
        for (size_t i = listeners_.size(); i-- > 0;) {
            Listener& l = listeners_[i];
            if (!l.removed && l.owner == id && l.key == key) {
                Drop(i);
                return;
            }
        }
    }

    void Remove(Token token) {
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (!listeners_[i].removed && listeners_[i].token == token) {
                Drop(i);
                return;
            }
        }
    }

    void Clear() {
        for (size_t i = listeners_.size(); i-- > 0;) Drop(i);
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].removed) continue;
            if (listeners_[i].owner.generation != 0 && !Object::Find(listeners_[i].owner)) continue;
            // Copy: the listener may remove itself (and so reshuffle nothing, but be marked).
            auto fn = listeners_[i].fn;
            fn(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.removed ? 0 : 1;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        Token token = 0;
        ObjectId owner;  // generation 0: not tied to an object
        Key key{};
        bool removed = false;
        std::function<void(Args...)> fn;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Drop(size_t i) {
        if (raising_ > 0) {
            listeners_[i].removed = true;
            dirty_ = true;
        } else {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        dirty_ = false;
    }

    std::vector<Listener> listeners_;
    Token nextToken_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
