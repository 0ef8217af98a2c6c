#pragma once
// Module animation (platform/animation/): animator controllers and the animator that poses a unit's
// parts, poses, state hooks. May include: core/ and the modules below it.
//
// Plays an AnimatorController on one unit: keeps the parameter values, the current state and its
// normalised time, runs the state-entry hooks, and poses the unit's part transforms each frame.
//
// Parts: each is a child transform the animator turns about its own x (right) axis from the
// placement it had when it was handed over (its rest placement). The weapon part is the pivot
// of the weapon, at the shoulder, with the blade along its y axis: the attack swings it from
// raised a little behind to level in front at mid-swing, so a blade of 0.45 reaches 0.45 in front
// of the shoulder. Parts may be absent or die; they are then skipped.
//
// Entering a state (by a transition, by Play, or the first state when the animator is created)
// is reported to that state's hooks. A hook may call Play: the new entry is reported when the
// current round of hooks returns. A chain of more than kMaxEntryChain entries within one call
// stops reporting; the animator stays in the last state played.
//
// Per-frame cost: no allocation, no strings, parameters are bits found by hash once per set.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.hpp"
#include "platform/animation/pose.hpp"
#include "platform/animation/state_hook.hpp"
#include "platform/core/component.hpp"

namespace engine {

class Animator : public ComponentOf<Animator> {
public:
    enum class Part : uint8_t { Body, Weapon, LeftArm, RightArm, LeftLeg, RightLeg, Count };
    static constexpr int kMaxEntryChain = 8;

    // The controller must be valid (AnimatorController::Validate() empty).
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Hook instances are cloned from the source's, keeping what they hold.
    Animator(const Animator& other);
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Each answers false and changes nothing when the controller has no parameter of that type
    // with that hash. A trigger stays set until a transition using it fires or it is reset.
    bool SetBool(int hash, bool value);
    bool GetBool(int hash) const;  // false when absent
    bool SetTrigger(int hash);
    bool ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // Restarts a state at a normalised time, at once (no blend), and reports the entry.
    // False, changing nothing, when the layer (only 0 exists) or the state is unknown or the
    // time is not a number.
    bool Play(int stateFullPathHash, int layer = 0, float normalizedTime = 0);

    StateInfo CurrentStateInfo(int layer = 0) const;
    bool IsBlending() const { return blendSeconds_ > 0; }

    // Multiplies the time every state runs at; below zero reads as zero.
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

    // Advances dt seconds, fires at most one transition, poses the parts.
    void Update(float dt);
    const Pose& CurrentPose() const { return pose_; }

    // The transform's current local placement becomes the part's rest placement. From then on
    // the animator owns the part's local rotation (and the body's local position).
    void SetPart(Part part, Transform* transform);
    void SetWeapon(Transform* weaponPivot) { SetPart(Part::Weapon, weaponPivot); }
    Transform* GetPart(Part part) const {
        return parts_[static_cast<size_t>(part)].transform.Get();
    }

    // This animator's first hook instance of type T, or null.
    template <class T>
    T* GetHook() const {
        for (const auto& h : hooks_)
            if (auto* t = dynamic_cast<T*>(h.get())) return t;
        return nullptr;
    }

    void OnCreate() override;
    void OnFrame() override;
    void RemapRefs(const CloneMap& map) override;

private:
    struct PartSlot {
        Ref<Transform> transform;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        // What was last written, so a part holding still is not written again.
        float appliedAngle = kNotApplied;
        float appliedRise = kNotApplied;
    };
    static constexpr float kNotApplied = 1e30f;

    // Bit of the parameter of that type and hash, or 0.
    uint64_t ParameterBit(int hash, ParameterType type) const;
    const AnimatorTransition* FindTransition() const;
    void Enter(int state, float normalizedTime, float blendSeconds);
    void ReportEntries();
    void ApplyPose();
    void PoseBody(float rise, float degrees);
    void Turn(Part part, float degrees);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::unique_ptr<StateHook>> hooks_;  // laid out like the controller's prototypes
    std::array<PartSlot, static_cast<size_t>(Part::Count)> parts_;
    Pose pose_;
    Pose blendFrom_;       // the pose when the blend began
    uint64_t values_ = 0;  // bit i: parameter i
    int state_ = 0;
    float time_ = 0;  // normalised
    float speed_ = 1;
    float blendElapsed_ = 0;
    float blendSeconds_ = 0;  // 0: not blending
    bool entered_ = false;
    bool reporting_ = false;
    bool enteredAgain_ = false;
};

}  // namespace engine
