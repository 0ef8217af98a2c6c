#pragma once
// The body pose of a warrior at one instant, evaluated from a procedural clip and a phase. The
// animator writes it to the warrior's part transforms; the renderer may also read it.
//
// Angles are degrees about the part's own right (x) axis, measured from its rest placement.

#include <cstdint>
#include <string_view>

namespace engine {

struct Pose {
    float bodyBob = 0;      // units the body rises above its rest height
    float bodyLean = 0;     // degrees the body pitches forward
    float armSwing = 0;     // degrees the left arm swings forward; the right arm mirrors it
    float legStride = 0;    // degrees the left leg swings forward; the right leg mirrors it
    float weaponSwing = 0;  // degrees the weapon pivot turns; positive brings a raised blade
                            // forward and down, 90 holds it level in front

    friend bool operator==(const Pose&, const Pose&) = default;
};

// The procedural clips a state can drive.
enum class PoseClip : uint8_t { Idle, Walk, Run, Attack };

// The clip at phase (0 = start, 1 = end of one cycle; clamped to [0, 1]).
Pose EvaluatePose(PoseClip clip, float phase);

// Linear blend: w = 0 gives a, w = 1 gives b.
Pose Mix(const Pose& a, const Pose& b, float w);

// Weapon angles of the attack clip: raised a little behind at rest, level in front at mid-swing.
inline constexpr float kWeaponRestAngle = -30.0f;
inline constexpr float kWeaponStrikeAngle = 90.0f;

}  // namespace engine
