#pragma once
// A warrior's remaining hit points: the fill of a bar image, and a chosen part of the warrior
// that shrinks to half its size as the warrior is hurt.

#include "game/units/unit.hpp"
#include "platform/core/component.hpp"
#include "platform/interface/interface_image.hpp"

namespace game {

class HealthBar : public engine::ComponentOf<HealthBar> {
public:
    engine::Ref<Unit> _unit;
    engine::Ref<engine::InterfaceImage> _fillerImage;  // clamps its fill into [0, 1]
    engine::Ref<engine::SceneObject> _unitScaler;

    void OnFirstActive() override;
    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    float _maxHp = 0;          // the unit's hit points when the bar first became active
    float _maxLocalScale = 1;  // x of the scaler's local scale then
};

}  // namespace game
