#include "ui/shake_tween.hpp"

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace ui {

void ShakeTween::OnShown() {
    // Strength in the parent's units (reference pixels under a canvas).
    GetScene().GetTweens().ShakePosition(GetTransform(), 1.0f, 20.0f, 10, 90.0f, true,
                                         engine::ShakeRandomness::Full);
}

void ShakeTween::OnHidden() {
    GetScene().GetTweens().KillTarget(GetTransform(), false);
}

}  // namespace ui
