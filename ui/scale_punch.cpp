#include "ui/scale_punch.hpp"

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace ui {

void ScalePunch::PunchScale() {
    engine::Tweens& tweens = GetScene().GetTweens();
    engine::Transform& transform = GetTransform();
    // Back to the rest scale first, so a punch cut short leaves no growth behind.
    tweens.RewindTarget(transform, true);
    tweens.KillTarget(transform, false);
    tweens.PunchScale(transform, glm::vec3(_punchForce), 0.3f, 1, 1.0f);
}

}  // namespace ui
