#include "ui/finger_tap.hpp"

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace ui {

void FingerTap::OnCreate() {
    _rest = GetTransform().LocalRotation();
}

void FingerTap::OnShown() {
    StartTapping();
}

void FingerTap::OnFrame() {
    // A level clear completes every tween, an endless loop too: start it again.
    if (!_tap.IsActive()) StartTapping();
}

void FingerTap::OnHidden() {
    _tap.Kill(false);
    GetTransform().SetLocalRotation(_rest);
}

void FingerTap::OnDestroyed() {
    _tap.Kill(false);
}

void FingerTap::RemapRefs(const engine::CloneMap&) {
    _tap = {};  // the original's tween, not this clone's
}

void FingerTap::StartTapping() {
    _tap.Kill(false);
    GetTransform().SetLocalRotation(_rest);
    _tap = GetScene()
               .GetTweens()
               .RotateEulerTo(GetTransform(), {-35, 0, 0}, 0.5f, engine::RotateMode::Fast)
               .SetLoops(-1);
}

}  // namespace ui
