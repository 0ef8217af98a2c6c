#pragma once
// Behaviour run when an animator enters a state. A controller holds prototypes; every animator
// owns its own instances (cloned from the prototypes, and from the source animator's instances
// when the animator is cloned), so a hook may keep per-unit state such as "randomised once".
//
// Derive from StateHookOf<MyHook> to get Clone.

#include <memory>

namespace engine {

class Animator;

// A state as an animator is playing it.
struct StateInfo {
    int fullPathHash = 0;  // hash of "Layer.State", e.g. "Base Layer.Attack"
    int nameHash = 0;      // hash of the state's own name
    // 0 at the start, 1 at the end of one pass. A loop counts on past 1 when a transition
    // out of it waits for an exit time; otherwise it wraps to [0, 1).
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    bool loop = false;
};

class StateHook {
public:
    virtual ~StateHook() = default;
    // `entered` is the state just entered. The hook may call animator.Play: that entry is
    // reported to the hooks of its state after this round of calls returns.
    virtual void OnStateEnter(Animator& animator, const StateInfo& entered, int layer) = 0;
    virtual std::unique_ptr<StateHook> Clone() const = 0;
};

template <class Derived>
class StateHookOf : public StateHook {
public:
    std::unique_ptr<StateHook> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
