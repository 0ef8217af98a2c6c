/*
 * Builds the data of a state machine and checks it while it is being built. Parameters and states
 * must be added before the transitions that use them, since AddTransition resolves names into bit
 * masks at once. Faulty input does not throw: Problem collects a text for it, and Validate joins
 * those texts for the caller. All hook prototypes sit in one flat array in which each state owns a
 * contiguous range, which AddState and AddHook keep in state order. Warrior shows the whole
 * sequence in use.
 */
#include "platform/animation/animator_controller.hpp"

#include <cmath>

namespace engine {

AnimatorController::AnimatorController(std::string layerName) : layerName_(std::move(layerName)) {}

// The index returned is also the parameter's bit position in every mask. A parameter with a
// problem is stored all the same, so later indices still match the order of the calls.
int AnimatorController::AddParameter(std::string name, ParameterType type, bool defaultValue) {
    const int hash = AnimatorHash(name);
    if (name.empty()) Problem("parameter " + std::to_string(parameters_.size()) + ": empty name");
    for (const AnimatorParameter& p : parameters_)
        if (p.hash == hash) Problem("parameter \"" + name + "\": same hash as \"" + p.name + "\"");
    if (parameters_.size() >= kMaxParameters)
        Problem("parameter \"" + name + "\": more than " + std::to_string(kMaxParameters));
    // A trigger that started set could fire a transition nobody had requested.
    if (type == ParameterType::Trigger) defaultValue = false;
    const int index = static_cast<int>(parameters_.size());
    // Shifting a 64-bit value by 64 or more is undefined, so parameters beyond the limit get no
    // default bit.
    if (defaultValue && static_cast<size_t>(index) < kMaxParameters)
        defaults_ |= uint64_t{1} << index;
    parameters_.push_back({std::move(name), hash, type, defaultValue});
    return index;
}

int AnimatorController::AddState(AnimatorState state) {
    const std::string label = "state \"" + state.name + "\"";
    if (state.name.empty()) Problem("state " + std::to_string(states_.size()) + ": empty name");
    // Written as a negated comparison so that NaN is refused as well.
    if (!(state.length > 0) || !std::isfinite(state.length)) {
        Problem(label + ": length must be a positive number of seconds");
        state.length = 1;  // keeps time finite; the controller is refused anyway
    }
    // Zero is allowed: time then stands still in that state.
    if (!(state.speed >= 0) || !std::isfinite(state.speed)) {
        Problem(label + ": speed must be zero or more");
        state.speed = 1;
    }
    state.nameHash = AnimatorHash(state.name);
    // This is the hash Play looks up: layer "Base Layer" and state "Run" give the hash of "Base
    // Layer.Run".
    state.fullPathHash = AnimatorHash(layerName_ + "." + state.name);
    for (const AnimatorState& s : states_)
        if (s.fullPathHash == state.fullPathHash)
            Problem(label + ": same path hash as \"" + s.name + "\"");
    // Whatever the caller put in the derived fields is dropped. The hook range starts empty at the
    // end of hooks_, which keeps the ranges in state order.
    state.transitions.clear();
    state.hasExitTimeTransition = false;
    state.hookBegin = static_cast<uint32_t>(hooks_.size());
    state.hookCount = 0;
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size() - 1);
}

std::string AnimatorController::TransitionName(int from, int to) const {
    // Must cope with indices out of range, because AddTransition builds its label before checking
    // them.
    auto name = [this](int i) {
        if (i == kAnyState) return std::string("any state");
        if (i < 0 || static_cast<size_t>(i) >= states_.size()) return "state #" + std::to_string(i);
        return "\"" + states_[static_cast<size_t>(i)].name + "\"";
    };
    return "transition " + name(from) + " -> " + name(to);
}

void AnimatorController::AddTransition(int from, AnimatorTransition t) {
    const std::string label = TransitionName(from, t.to);
    const auto stateCount = static_cast<int>(states_.size());
    bool sound = true;
    // Checking goes on after a failure, so one call records all the problems of a transition
    // before it is dropped.
    auto fail = [&](const std::string& why) {
        Problem(label + ": " + why);
        sound = false;
    };
    if (from != kAnyState && (from < 0 || from >= stateCount)) fail("no such source state");
    if (t.to < 0 || t.to >= stateCount) fail("no such target state");
    if (t.conditions.empty() && !t.hasExitTime) fail("needs a condition or an exit time");
    if (t.hasExitTime && !(t.exitTime >= 0)) fail("exit time must be zero or more");
    if (!(t.blendSeconds >= 0)) fail("blend must be zero or more seconds");
    t.mustBeSet = t.mustBeClear = t.consumes = 0;
    for (const TransitionCondition& c : t.conditions) {
        const int index = ParameterIndex(AnimatorHash(c.parameter));
        // A parameter past the limit counts as missing, since the masks have no bit for it.
        if (index < 0 || static_cast<size_t>(index) >= kMaxParameters) {
            fail("no parameter \"" + c.parameter + "\"");
            continue;
        }
        const AnimatorParameter& p = parameters_[static_cast<size_t>(index)];
        const uint64_t bit = uint64_t{1} << index;
        // In Warrior, Run, Walk and Attack are bits 0, 1 and 2. The rule from run to walk gets
        // mustBeClear 1 and mustBeSet 2; the attack rule gets 4 in both mustBeSet and consumes.
        if (c.kind == ConditionKind::TriggerSet) {
            if (p.type != ParameterType::Trigger) fail("\"" + c.parameter + "\" is not a trigger");
            t.mustBeSet |= bit;
            t.consumes |= bit;
        } else {
            if (p.type != ParameterType::Bool) fail("\"" + c.parameter + "\" is not a bool");
            (c.value ? t.mustBeSet : t.mustBeClear) |= bit;
        }
    }
    if (!sound) return;
    if (from == kAnyState) {
        // This flag and the one per state below tell Animator::Update not to wrap a loop's time,
        // which would otherwise never be seen at an exit time above 1.
        anyStateExitTime_ = anyStateExitTime_ || t.hasExitTime;
        anyState_.push_back(std::move(t));
    } else {
        AnimatorState& s = states_[static_cast<size_t>(from)];
        s.hasExitTimeTransition = s.hasExitTimeTransition || t.hasExitTime;
        s.transitions.push_back(std::move(t));
    }
}

void AnimatorController::AddHook(int state, std::unique_ptr<StateHook> prototype) {
    if (state < 0 || static_cast<size_t>(state) >= states_.size()) {
        Problem("hook on state #" + std::to_string(state) + ": no such state");
        return;
    }
    if (!prototype) {
        Problem("hook on state \"" + states_[static_cast<size_t>(state)].name + "\": empty");
        return;
    }
    AnimatorState& s = states_[static_cast<size_t>(state)];
    // Inserts at the end of the state's own range, then moves the later ranges up by one. With
    // hook counts 1, 0, 2 the ranges begin at 0, 1, 1; a hook added to state 0 goes in at 1 and
    // they begin at 0, 2, 2.
    const uint32_t at = s.hookBegin + s.hookCount;
    hooks_.insert(hooks_.begin() + at, std::move(prototype));
    ++s.hookCount;
    for (size_t i = static_cast<size_t>(state) + 1; i < states_.size(); ++i) ++states_[i].hookBegin;
}

std::string AnimatorController::Validate() const {
    std::string out;
    if (states_.empty()) out += "layer \"" + layerName_ + "\": no states\n";
    for (const std::string& p : problems_) out += p + "\n";
    if (!out.empty()) out.pop_back();
    return out;
}

int AnimatorController::StateIndex(int fullPathHash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].fullPathHash == fullPathHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndexByName(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::Warrior() {
    AnimatorController c;
    c.AddParameter("Run", ParameterType::Bool);
    c.AddParameter("Walk", ParameterType::Bool);
    c.AddParameter("Attack", ParameterType::Trigger);

    // Idle has to be added first, because an animator starts in state 0.
    const int idle =
        c.AddState({.name = "Idle", .length = 1.2f, .loop = true, .clip = PoseClip::Idle});
    const int run =
        c.AddState({.name = "Run", .length = 0.5f, .loop = true, .clip = PoseClip::Run});
    const int walk =
        c.AddState({.name = "Walk", .length = 0.9f, .loop = true, .clip = PoseClip::Walk});
    const int attack =
        c.AddState({.name = "Attack", .length = 0.3f, .loop = false, .clip = PoseClip::Attack});

    using C = TransitionCondition;
    const C runOn{"Run", ConditionKind::BoolIs, true};
    const C runOff{"Run", ConditionKind::BoolIs, false};
    const C walkOn{"Walk", ConditionKind::BoolIs, true};
    const C walkOff{"Walk", ConditionKind::BoolIs, false};
    constexpr float kBlend = 0.12f;

    // Each attack request restarts the swing at once, whatever the warrior was doing.
    c.AddTransition(kAnyState, {.to = attack,
                                .conditions = {{"Attack", ConditionKind::TriggerSet}},
                                .blendSeconds = 0.05f});
    // Run is tried before Walk everywhere, so it wins when both are set.
    c.AddTransition(idle, {.to = run, .conditions = {runOn}, .blendSeconds = kBlend});
    c.AddTransition(idle, {.to = walk, .conditions = {walkOn}, .blendSeconds = kBlend});
    c.AddTransition(walk, {.to = run, .conditions = {runOn}, .blendSeconds = kBlend});
    c.AddTransition(walk, {.to = idle, .conditions = {walkOff}, .blendSeconds = kBlend});
    // The narrower rule must stand first: with Run clear and Walk set, the next one holds too and
    // would lead to idle.
    c.AddTransition(run, {.to = walk, .conditions = {runOff, walkOn}, .blendSeconds = kBlend});
    c.AddTransition(run, {.to = idle, .conditions = {runOff}, .blendSeconds = kBlend});
    // Idle carries no condition, only the exit time, so it must come last or it would hide the
    // other two. At speed 1 the swing reaches time 1 after 0.3 s; until then none of the three can
    // fire.
    for (auto [to, conditions] :
         {std::pair{run, std::vector<C>{runOn}}, std::pair{walk, std::vector<C>{walkOn}},
          std::pair{idle, std::vector<C>{}}}) {
        c.AddTransition(attack, {.to = to,
                                 .conditions = std::move(conditions),
                                 .hasExitTime = true,
                                 .exitTime = 1.0f,
                                 .blendSeconds = kBlend});
    }
    return c;
}

}  // namespace engine
