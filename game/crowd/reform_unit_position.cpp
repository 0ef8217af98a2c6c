#include "game/crowd/reform_unit_position.hpp"

#include <glm/vec3.hpp>

#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "utils/spiral_slot.hpp"

namespace game {
namespace {

constexpr float kHeight = -0.55f;  // below this object's origin
constexpr float kSettleSeconds = 0.5f;

}  // namespace

void ReformUnitPosition::OnCreate() {
    _target.clear();
    Owner().ForEachInHierarchy(
        [this](engine::SceneObject& object) {
            if (&object != &Owner()) _target.emplace_back(object.GetTransform());
        },
        false);
}

void ReformUnitPosition::OnFrame() {
    engine::Tweens& tweens = GetScene().GetTweens();
    for (size_t i = 0; i < _target.size(); ++i) {
        engine::Transform* t = _target[i].Get();
        if (!t) continue;
        glm::vec3 slot =
            utils::SpiralSlot(static_cast<int>(i), _distanceBetweenUnits, _unitsRadius);
        slot.y = kHeight;
        // Started anew every frame on top of the running ones; all head for the same point.
        tweens.LocalMoveTo(*t, slot, kSettleSeconds).SetEase(engine::Ease::OutBack);
    }
}

}  // namespace game
