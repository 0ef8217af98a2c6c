#include "ui/finger_tap.hpp"

#include "platform/scene.hpp"
#include "platform/tweens.hpp"

namespace ui {

void FingerTap::OnFirstActive() {
    GetScene()
        .GetTweens()
        .RotateEulerTo(GetTransform(), {-35, 0, 0}, 0.5f, engine::RotateMode::Fast)
        .SetLoops(-1);
}

void FingerTap::OnDestroyed() {
    GetScene().GetTweens().KillTarget(GetTransform(), false);
}

}  // namespace ui
