/*
 * Polls the held pointer each frame and turns it into a clamped offset that both places the knob
 * and is published through the static Axis.
 */
#include "utils/joy_movement.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "utils/touch_utils.hpp"

namespace utils {

glm::vec2 JoyMovement::Axis{0, 0};
bool JoyMovement::CanMove = true;

void JoyMovement::OnFrame() {
    engine::InterfaceRect* base = _joystick.Get();
    engine::InterfaceRect* knob = _center.Get();
    const std::optional<engine::Touch> touch = CanMove ? TouchUtils::GetLastTouch() : std::nullopt;
    if (touch && base && knob) {
        const glm::vec3 p{touch->position.x, touch->position.y, 0};
        // Only a hold's first frame moves the base; afterwards it stays put while the knob
        // follows.
        if (!_startPosition) {
            _startPosition = p;
            const glm::vec3 local = GetTransform().InverseTransformPoint(p);
            base->SetAnchoredPosition({local.x, local.y});
            base->Owner().SetActive(true);
        }
        const glm::vec3 inBase = base->GetTransform().InverseTransformPoint(p);
        // Clamped per component: with _maxValue 50, (80, -20) becomes (50, -20).
        Axis = {std::clamp(inBase.x, -_maxValue, _maxValue),
                std::clamp(inBase.y, -_maxValue, _maxValue)};
        knob->SetAnchoredPosition(Axis);
        return;
    }
    // Forgetting the start lets the next hold place the base anew.
    _startPosition.reset();
    if (base) base->Owner().SetActive(false);
    Axis = {0, 0};
}

}  // namespace utils
