#pragma once
// The data of an animation state machine: parameters, states (each driving a pose clip), the
// transitions between them and the state-entry hook prototypes. Built once, then shared as
// shared_ptr<const AnimatorController> by every animator of a kind; the animators keep the
// per-unit state (see animator.hpp).
//
// Transitions are tried in order: the any-state ones first, then those of the current state.
// The first whose conditions all hold (and whose exit time has passed, when it has one) fires;
// at most one fires per update. Building records every problem it meets; an animator must only
// be given a controller whose Validate() is empty.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/pose.hpp"
#include "platform/animation/state_hook.hpp"

namespace engine {

// FNV-1a (32 bits) of the bytes of s, read as a signed int. The same on every run and platform,
// so hashes may be kept in data and in constants.
constexpr int AnimatorHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class ParameterType : uint8_t { Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    int hash = 0;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;  // bools only; triggers start clear
};

enum class ConditionKind : uint8_t { BoolIs, TriggerSet };

struct TransitionCondition {
    std::string parameter;  // name of a parameter of the controller
    ConditionKind kind = ConditionKind::BoolIs;
    bool value = true;  // BoolIs only
};

struct AnimatorTransition {
    int to = 0;                                     // index of the target state
    std::vector<TransitionCondition> conditions{};  // all must hold; triggers used are consumed
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state from which it may fire
    float blendSeconds = 0;           // the pose eases from the old state's over this long
    bool canTransitionToSelf = true;  // any-state only: may restart the state it is in

    // Filled by AddTransition (bit i stands for parameter i).
    uint64_t mustBeSet = 0;
    uint64_t mustBeClear = 0;
    uint64_t consumes = 0;
};

struct AnimatorState {
    std::string name{};
    float length = 1;  // seconds of one pass at speed 1
    bool loop = true;  // a state that does not loop holds its last pose past the end
    PoseClip clip = PoseClip::Idle;
    float speed = 1;

    // Filled by the controller.
    int nameHash = 0;
    int fullPathHash = 0;
    std::vector<AnimatorTransition> transitions{};
    bool hasExitTimeTransition = false;
    uint32_t hookBegin = 0;  // its prototypes are hooks[hookBegin, hookBegin + hookCount)
    uint32_t hookCount = 0;
};

class AnimatorController {
public:
    static constexpr int kAnyState = -1;
    static constexpr size_t kMaxParameters = 64;

    explicit AnimatorController(std::string layerName = "Base Layer");
    AnimatorController(AnimatorController&&) = default;
    AnimatorController& operator=(AnimatorController&&) = default;

    // Each returns the new index.
    int AddParameter(std::string name, ParameterType type, bool defaultValue = false);
    // The first state added is where an animator starts.
    int AddState(AnimatorState state);
    // from: a state index or kAnyState. A transition with a problem is left out.
    void AddTransition(int from, AnimatorTransition transition);
    void AddHook(int state, std::unique_ptr<StateHook> prototype);

    // Empty when sound; otherwise one line per problem, naming the state or parameter.
    std::string Validate() const;
    bool IsValid() const { return problems_.empty() && !states_.empty(); }

    const std::string& LayerName() const { return layerName_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
    const std::vector<std::unique_ptr<StateHook>>& HookPrototypes() const { return hooks_; }
    bool HasAnyStateExitTime() const { return anyStateExitTime_; }
    uint64_t DefaultValues() const { return defaults_; }

    // -1 when absent.
    int StateIndex(int fullPathHash) const;
    int StateIndexByName(std::string_view name) const;
    int ParameterIndex(int hash) const;

    // Idle, Walk, Run and Attack, driven by the bools "Run" and "Walk" (Run wins) and the
    // trigger "Attack"; the swing returns to whichever of them the bools ask for at its end.
    static AnimatorController Warrior();

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }
    std::string TransitionName(int from, int to) const;

    std::string layerName_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<std::unique_ptr<StateHook>> hooks_;  // grouped by state, in state order
    std::vector<std::string> problems_;
    uint64_t defaults_ = 0;
    bool anyStateExitTime_ = false;
};

// Hashes of the parameters and states of AnimatorController::Warrior().
namespace warrior_anim {
inline constexpr int kRun = AnimatorHash("Run");
inline constexpr int kWalk = AnimatorHash("Walk");
inline constexpr int kAttack = AnimatorHash("Attack");
inline constexpr int kIdleState = AnimatorHash("Base Layer.Idle");
inline constexpr int kWalkState = AnimatorHash("Base Layer.Walk");
inline constexpr int kRunState = AnimatorHash("Base Layer.Run");
inline constexpr int kAttackState = AnimatorHash("Base Layer.Attack");
}  // namespace warrior_anim

}  // namespace engine
