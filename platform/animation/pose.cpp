/*
 * Turns a clip and a phase into a pose by plain arithmetic, with no state kept between calls.
 * EvaluatePose clamps the phase and picks the evaluator: Attack interpolates a key table, while
 * Gait and Idle are driven by one sine over the cycle. Mix blends two finished poses field by
 * field.
 */
#include "platform/animation/pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Key {
    float phase;
    float weapon;
    float lean;
};

// Wind-up behind the shoulder, strike through level at mid-swing, follow through, recover.
constexpr Key kAttackKeys[] = {
    {0.00f, kWeaponRestAngle, 0.0f},    {0.25f, -75.0f, -6.0f},
    {0.50f, kWeaponStrikeAngle, 14.0f}, {0.65f, 100.0f, 16.0f},
    {1.00f, kWeaponRestAngle, 0.0f},
};

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Finds the key pair around phase and eases between them. At 0.375 the pair is 0.25 and 0.50, so t
// is 0.5, the weapon is at -75 + 165 * 0.5 = 7.5 and the lean at 4. The search stops at the last
// key, so b stays inside the table.
Pose Attack(float phase) {
    size_t i = 1;
    while (i + 1 < std::size(kAttackKeys) && phase > kAttackKeys[i].phase) ++i;
    const Key& a = kAttackKeys[i - 1];
    const Key& b = kAttackKeys[i];
    // Key phases must rise strictly, or this divides by zero.
    const float t = Smooth(std::clamp((phase - a.phase) / (b.phase - a.phase), 0.0f, 1.0f));
    Pose p;
    p.weaponSwing = a.weapon + (b.weapon - a.weapon) * t;
    p.bodyLean = a.lean + (b.lean - a.lean) * t;
    p.armSwing = 0.3f * p.bodyLean;
    return p;
}

// One stride cycle per clip loop: legs and arms swing opposite, the body bobs twice.
Pose Gait(float phase, float bob, float lean, float arm, float leg, float weapon) {
    const float s = std::sin(kTau * phase);
    Pose p;
    p.bodyBob = bob * std::abs(s);
    p.bodyLean = lean;
    p.armSwing = -arm * s;
    p.legStride = leg * s;
    p.weaponSwing = weapon + 0.2f * arm * s;
    return p;
}

Pose Idle(float phase) {
    const float s = std::sin(kTau * phase);
    Pose p;
    p.bodyBob = 0.015f * (s + 1.0f);  // breathing
    p.armSwing = 3.0f * s;
    p.weaponSwing = kWeaponRestAngle + 2.0f * s;
    return p;
}

}  // namespace

Pose EvaluatePose(PoseClip clip, float phase) {
    phase = std::clamp(phase, 0.0f, 1.0f);
    switch (clip) {
        case PoseClip::Idle:
            return Idle(phase);
        case PoseClip::Walk:
            return Gait(phase, 0.03f, 5.0f, 22.0f, 26.0f, kWeaponRestAngle);
        case PoseClip::Run:
            return Gait(phase, 0.07f, 14.0f, 45.0f, 42.0f, kWeaponRestAngle - 10.0f);
        case PoseClip::Attack:
            return Attack(phase);
    }
    return {};
}

Pose Mix(const Pose& a, const Pose& b, float w) {
    auto lerp = [w](float x, float y) { return x + (y - x) * w; };
    // The values follow the field order of Pose; a field added there and not here would come out
    // at its default.
    return {lerp(a.bodyBob, b.bodyBob), lerp(a.bodyLean, b.bodyLean), lerp(a.armSwing, b.armSwing),
            lerp(a.legStride, b.legStride), lerp(a.weaponSwing, b.weaponSwing)};
}

}  // namespace engine
