/*
 * Scales the element from zero up to 1, whatever local scale the scene gave it.
 */
#include "ui/on_enable_scale.hpp"

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace ui {

void OnEnableScale::OnShown() {
    GetTransform().SetLocalScale(glm::vec3(0));
    GetScene().GetTweens().ScaleTo(GetTransform(), 1.0f, 0.4f);
}

}  // namespace ui
