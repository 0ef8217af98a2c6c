/*
 * Runs a state machine described by a shared controller and writes the resulting pose onto part
 * transforms. Each frame OnFrame calls Update, which advances normalised time, ages the blend,
 * lets FindTransition choose at most one move, passes it to Enter and finishes with ApplyPose.
 * Play and the very first state go through Enter too, and ReportEntries runs the hooks of the
 * state entered. Parameter values are bits in values_, in the controller's parameter order, so
 * testing a transition is a pair of mask comparisons.
 */
#include "platform/animation/animator.hpp"

#include <cassert>
#include <cmath>

#include "platform/core/scene.hpp"

namespace engine {
namespace {

// Turn of `degrees` about x, composed after the rest rotation.
glm::quat TurnX(const glm::quat& rest, float degrees) {
    // A quaternion holds half the angle, in the order w, x, y, z: 90 degrees gives (0.707, 0.707,
    // 0, 0). With rest on the left, the turn is about the part's own x axis.
    const float half = glm::radians(degrees) * 0.5f;
    return rest * glm::quat(std::cos(half), std::sin(half), 0, 0);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    assert(controller_ && controller_->IsValid());
    values_ = controller_->DefaultValues();
    // The clones keep the order of the prototypes, because ReportEntries indexes hooks_ with the
    // controller's hookBegin and hookCount.
    hooks_.reserve(controller_->HookPrototypes().size());
    for (const auto& prototype : controller_->HookPrototypes())
        hooks_.push_back(prototype->Clone());
}

// The two reporting flags are left at false on purpose: a copy made while the source runs its
// hooks has no round of its own in progress, and with reporting_ set its Enter would never report.
// The part slots still refer to the source's transforms until RemapRefs.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      parts_(other.parts_),
      pose_(other.pose_),
      blendFrom_(other.blendFrom_),
      values_(other.values_),
      state_(other.state_),
      time_(other.time_),
      speed_(other.speed_),
      blendElapsed_(other.blendElapsed_),
      blendSeconds_(other.blendSeconds_),
      entered_(other.entered_) {
    hooks_.reserve(other.hooks_.size());
    for (const auto& hook : other.hooks_) hooks_.push_back(hook->Clone());
}

Animator::~Animator() = default;

// Hash and type must both match. The 0 given otherwise makes the setters' mask operations change
// nothing.
uint64_t Animator::ParameterBit(int hash, ParameterType type) const {
    const auto& params = controller_->Parameters();
    for (size_t i = 0; i < params.size() && i < AnimatorController::kMaxParameters; ++i)
        if (params[i].hash == hash) return params[i].type == type ? uint64_t{1} << i : 0;
    return 0;
}

bool Animator::SetBool(int hash, bool value) {
    const uint64_t bit = ParameterBit(hash, ParameterType::Bool);
    if (value) {
        values_ |= bit;
    } else {
        values_ &= ~bit;
    }
    return bit != 0;
}

bool Animator::GetBool(int hash) const {
    return (values_ & ParameterBit(hash, ParameterType::Bool)) != 0;
}

bool Animator::SetTrigger(int hash) {
    const uint64_t bit = ParameterBit(hash, ParameterType::Trigger);
    values_ |= bit;
    return bit != 0;
}

bool Animator::ResetTrigger(int hash) {
    const uint64_t bit = ParameterBit(hash, ParameterType::Trigger);
    values_ &= ~bit;
    return bit != 0;
}

bool Animator::IsTriggerSet(int hash) const {
    return (values_ & ParameterBit(hash, ParameterType::Trigger)) != 0;
}

StateInfo Animator::CurrentStateInfo(int /*layer*/) const {
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    return {s.fullPathHash, s.nameHash, time_, s.length, s.loop};
}

bool Animator::Play(int stateFullPathHash, int layer, float normalizedTime) {
    if (layer != 0 || !std::isfinite(normalizedTime)) return false;
    const int state = controller_->StateIndex(stateFullPathHash);
    if (state < 0) return false;
    Enter(state, normalizedTime, 0.0f);
    // Called from a hook, Play leaves posing to the outer call, which applies the pose once the
    // hooks are done.
    if (!reporting_) ApplyPose();
    return true;
}

void Animator::Enter(int state, float normalizedTime, float blendSeconds) {
    state_ = state;
    time_ = normalizedTime;
    entered_ = true;
    if (blendSeconds > 0) {
        // Taking the pose last shown, even one halfway through a blend, lets an interrupted blend
        // carry on without a jump.
        blendFrom_ = pose_;
        blendElapsed_ = 0;
    }
    blendSeconds_ = blendSeconds;
    if (reporting_) {
        enteredAgain_ = true;  // reported once the hooks now running return
        return;
    }
    ReportEntries();
}

void Animator::ReportEntries() {
    reporting_ = true;
    // Each round reads state_ afresh. If two hooks of one round both call Play, only the later
    // state is reported.
    for (int round = 0; round < kMaxEntryChain; ++round) {
        enteredAgain_ = false;
        const StateInfo entered = CurrentStateInfo();
        const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
        for (uint32_t i = s.hookBegin; i < s.hookBegin + s.hookCount; ++i)
            hooks_[i]->OnStateEnter(*this, entered, 0);
        if (!enteredAgain_) break;
    }
    reporting_ = false;
}

const AnimatorTransition* Animator::FindTransition() const {
    auto holds = [this](const AnimatorTransition& t) {
        // With mustBeSet 0b001 and mustBeClear 0b010, values 0b101 pass and 0b011 fail.
        return (values_ & t.mustBeSet) == t.mustBeSet && (values_ & t.mustBeClear) == 0 &&
               (!t.hasExitTime || time_ >= t.exitTime);
    };
    for (const AnimatorTransition& t : controller_->AnyStateTransitions())
        if ((t.canTransitionToSelf || t.to != state_) && holds(t)) return &t;
    for (const AnimatorTransition& t :
         controller_->States()[static_cast<size_t>(state_)].transitions)
        if (holds(t)) return &t;
    return nullptr;
}

void Animator::Update(float dt) {
    if (!entered_) Enter(0, 0, 0);
    const AnimatorController& c = *controller_;
    const AnimatorState& s = c.States()[static_cast<size_t>(state_)];
    const float scaled = dt * speed_;
    // Time counts passes, not seconds: 0.1 s in a state of length 0.5 at speed 1 adds 0.2.
    // AddState never stores a zero length, so the division holds.
    time_ += scaled * s.speed / s.length;
    // Loops nobody times an exit on keep their time small, so it never loses precision.
    if (s.loop && time_ >= 1 && !s.hasExitTimeTransition && !c.HasAnyStateExitTime())
        time_ -= std::floor(time_);
    if (blendSeconds_ > 0) {
        blendElapsed_ += scaled;
        if (blendElapsed_ >= blendSeconds_) blendSeconds_ = 0;
    }
    if (const AnimatorTransition* t = FindTransition()) {
        // Triggers are cleared before Enter, so one set again by an entry hook survives for the
        // next update.
        values_ &= ~t->consumes;
        Enter(t->to, 0, t->blendSeconds);
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
    const float phase = s.loop ? time_ - std::floor(time_) : time_;
    pose_ = EvaluatePose(s.clip, phase);
    if (blendSeconds_ > 0) pose_ = Mix(blendFrom_, pose_, blendElapsed_ / blendSeconds_);

    PoseBody(pose_.bodyBob, pose_.bodyLean);
    Turn(Part::Weapon, pose_.weaponSwing);
    // A limb hanging down swings forward when turned by a negative angle about x.
    Turn(Part::LeftArm, -pose_.armSwing);
    Turn(Part::RightArm, pose_.armSwing);
    Turn(Part::LeftLeg, -pose_.legStride);
    Turn(Part::RightLeg, pose_.legStride);
}

void Animator::PoseBody(float rise, float degrees) {
    PartSlot& slot = parts_[static_cast<size_t>(Part::Body)];
    if (rise == slot.appliedRise) {
        Turn(Part::Body, degrees);
        return;
    }
    Transform* t = slot.transform.Get();
    if (!t) return;
    slot.appliedRise = rise;
    t->SetLocalPosition(slot.restPosition + glm::vec3(0, rise, 0));
    Turn(Part::Body, degrees);
}

void Animator::Turn(Part part, float degrees) {
    PartSlot& slot = parts_[static_cast<size_t>(part)];
    // Moving a transform is the dearest step here; most poses hold some parts still.
    if (degrees == slot.appliedAngle) return;
    Transform* t = slot.transform.Get();
    if (!t) return;
    slot.appliedAngle = degrees;
    t->SetLocalRotation(TurnX(slot.restRotation, degrees));
}

void Animator::SetPart(Part part, Transform* transform) {
    PartSlot& slot = parts_[static_cast<size_t>(part)];
    slot.transform.Reset(transform);
    if (transform) {
        slot.restPosition = transform->LocalPosition();
        slot.restRotation = transform->LocalRotation();
    }
    // Forces the next ApplyPose to write the new transform even if the pose has not changed.
    slot.appliedAngle = slot.appliedRise = kNotApplied;
}

void Animator::OnCreate() {
    // A clone of an animator already running copies entered_, so it continues in that state and
    // its hooks get no second entry.
    if (!entered_) {
        Enter(0, 0, 0);
        ApplyPose();
    }
}

void Animator::OnFrame() {
    Update(GetScene().GetTime().DeltaTime());
}

void Animator::RemapRefs(const CloneMap& map) {
    for (PartSlot& slot : parts_) slot.transform.Remap(map);
}

}  // namespace engine
