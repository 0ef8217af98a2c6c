/*
 * Moves values between a tween record and what it drives: a transform's position, rotation or
 * scale, or a pair of getter and setter hooks. CaptureStart has to come first, because it fills
 * the start fields that the three Apply functions read. ApplyProgress eases the share of the loop,
 * blends start and end, and passes the result to WriteVector or WriteRotation, which pick the
 * setter from the record's kind and space. ApplyStart and ApplyEnd skip the easing and blending
 * and write stored values.
 */
#include "platform/tween/detail/tween_value.hpp"

#include "platform/core/transform.hpp"
#include "platform/tween/tween_punch.hpp"
#include "platform/tween/tween_shake.hpp"

namespace engine {
namespace {

// The cast is unchecked, so each kind that gets here needs a Transform as its target. Float and
// Vector go through the hooks and never call this.
Transform& TransformOf(const TweenSlot& s) {
    return *static_cast<Transform*>(s.target);
}

glm::vec3 GetPosition(const TweenSlot& s) {
    const Transform& t = TransformOf(s);
    return s.space == Space::World ? t.Position() : t.LocalPosition();
}

void SetPosition(const TweenSlot& s, glm::vec3 p) {
    Transform& t = TransformOf(s);
    if (s.space == Space::World) {
        t.SetPosition(p);
    } else {
        t.SetLocalPosition(p);
    }
}

glm::quat GetRotation(const TweenSlot& s) {
    const Transform& t = TransformOf(s);
    return s.space == Space::World ? t.Rotation() : t.LocalRotation();
}

void SetRotation(const TweenSlot& s, glm::quat q) {
    Transform& t = TransformOf(s);
    if (s.space == Space::World) {
        t.SetRotation(q);
    } else {
        t.SetLocalRotation(q);
    }
}

// Relies on X, Y, Z being declared in that order from 0, so the value indexes a glm::vec3
// directly.
int AxisIndex(Axis a) {
    return static_cast<int>(a);
}

// Exact at both ends: a * 0 + b * 1 == b.
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float e) {
    // The form a + (b - a) * e can miss b: from 1e8 to 1 the float difference rounds to -1e8 and
    // the end would be 0. An e outside [0, 1] extrapolates, so 0 to 10 at e = 1.1 gives 11.
    return a * (1.0f - e) + b * e;
}
float Mix(float a, float b, float e) {
    return a * (1.0f - e) + b * e;
}

ShakeShape ShapeOf(const TweenSlot& s) {
    return ShakeShape{s.to, s.duration, s.vibrato, s.randomness, s.fadeOut, s.shakeMode, s.seed};
}

// Writers split by value type: one function taking both a vector and a quaternion by value
// made every update spill them through the stack.
void WriteVector(TweenSlot& s, TweenHooks& h, const glm::vec3& v) {
    switch (s.kind) {
        case TweenKind::Move:
            SetPosition(s, v);
            break;
        case TweenKind::MoveAxis: {
            // Read again on each write, so the other two axes keep whatever else has moved them,
            // and tweens on different axes can run together.
            glm::vec3 p = GetPosition(s);
            p[AxisIndex(s.axis)] = v.x;
            SetPosition(s, p);
            break;
        }
        case TweenKind::Scale:
        case TweenKind::Punch:
            TransformOf(s).SetLocalScale(v);
            break;
        // Local whatever the record's space says, matching the local position that CaptureStart
        // took.
        case TweenKind::Shake:
            TransformOf(s).SetLocalPosition(v);
            break;
        case TweenKind::Float:
            // Calling an empty std::function throws, so without a setter the value is dropped.
            if (h.setFloat) h.setFloat(v.x);
            break;
        case TweenKind::Vector:
            if (h.setVector) h.setVector(v);
            break;
        default:
            break;
    }
}

void WriteRotation(const TweenSlot& s, const glm::quat& q) {
    SetRotation(s, q);
}

}  // namespace

void CaptureStart(TweenSlot& s, TweenHooks& h, Random& random) {
    switch (s.kind) {
        case TweenKind::Move:
            s.from = GetPosition(s);
            break;
        case TweenKind::MoveAxis:
            // The coordinate fills all three components, but only x is read back.
            s.from = glm::vec3(GetPosition(s)[AxisIndex(s.axis)]);
            break;
        case TweenKind::Scale:
        case TweenKind::Punch:
            s.from = TransformOf(s).LocalScale();
            break;
        case TweenKind::Shake:
            s.from = TransformOf(s).LocalPosition();
            // Drawn again at each capture, so a recaptured shake gets a new seed unless the caller
            // gave one.
            if (!s.seedGiven) s.seed = random.NextBits();
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateEuler:
            s.qfrom = GetRotation(s);
            break;
        case TweenKind::LookAt: {
            const Transform& t = TransformOf(s);
            s.qfrom = t.Rotation();
            const glm::vec3 dir = s.to - t.Position();
            // With the target closer than 1e-6 there is no usable direction (1e-7 away gives 1e-14
            // here), so the end becomes the start and the rotation holds still.
            s.qto = glm::dot(dir, dir) < 1e-12f ? s.qfrom : Transform::LookRotation(dir, s.up);
            break;
        }
        case TweenKind::Float:
            s.from = glm::vec3(h.getFloat ? h.getFloat() : 0.0f);
            break;
        case TweenKind::Vector:
            s.from = h.getVector ? h.getVector() : glm::vec3(0);
            break;
    }
    // Blending angles keeps whole turns: y from 90 to 720 covers 630 degrees, which a quaternion
    // blend would lose. qfrom is kept as well, so ApplyStart needs no conversion from angles.
    if (s.kind == TweenKind::RotateEuler) s.from = Transform::QuatToEuler(s.qfrom);
    s.captured = true;
}

void ApplyProgress(TweenSlot& s, TweenHooks& h, float u) {
    const float e = EaseValue(s.ease, u);
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Scale:
        case TweenKind::Vector:
            WriteVector(s, h, Mix(s.from, s.to, e));
            break;
        case TweenKind::MoveAxis:
        case TweenKind::Float:
            WriteVector(s, h, glm::vec3(Mix(s.from.x, s.to.x, e)));
            break;
        case TweenKind::Rotate:
        case TweenKind::LookAt:
            WriteRotation(s, glm::slerp(s.qfrom, s.qto, e));
            break;
        case TweenKind::RotateEuler:
            WriteRotation(s, Transform::EulerToQuat(Mix(s.from, s.to, e)));
            break;
        case TweenKind::Punch:
            // The eased value drives both the swing and its fading: with OutQuad, u = 0.5 gives e
            // = 0.75, so three quarters of the swings are over at half time.
            WriteVector(s, h, s.from + PunchOffset(s.to, e, s.vibrato, s.elasticity));
            break;
        case TweenKind::Shake:
            WriteVector(s, h, s.from + ShakeOffset(ShapeOf(s), e));
            break;
    }
}

void ApplyEnd(TweenSlot& s, TweenHooks& h) {
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Scale:
        case TweenKind::MoveAxis:
        case TweenKind::Float:
        case TweenKind::Vector:
            WriteVector(s, h, s.to);
            break;
        case TweenKind::Rotate:
        case TweenKind::LookAt:
            WriteRotation(s, s.qto);
            break;
        case TweenKind::RotateEuler:
            WriteRotation(s, Transform::EulerToQuat(s.to));
            break;
        case TweenKind::Punch:
        case TweenKind::Shake:
            // For these kinds `to` holds a direction or a strength, not a destination, so it must
            // not be written.
            WriteVector(s, h, s.from);
            break;
    }
}

void ApplyStart(TweenSlot& s, TweenHooks& h) {
    switch (s.kind) {
        case TweenKind::Rotate:
        case TweenKind::RotateEuler:
        case TweenKind::LookAt:
            WriteRotation(s, s.qfrom);
            break;
        // A new rotation kind has to be listed above, since WriteVector ignores the kinds it
        // doesn't know.
        default:
            WriteVector(s, h, s.from);
            break;
    }
}

}  // namespace engine
