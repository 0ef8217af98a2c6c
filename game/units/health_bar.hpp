#pragma once
// A warrior's remaining hit points: the fill of a bar image, and a chosen part of the warrior
// that shrinks to half its size as the warrior is hurt. The bar's view may stay hidden until
// the warrior is first hurt, so a crowd at full health is not a haze of bars, and its fill takes
// the colour of the warrior's side then (a template serves both sides).

#include <array>
#include <optional>

#include "game/units/unit.hpp"
#include "platform/core/component.hpp"
#include "platform/interface/interface_image.hpp"

namespace game {

class HealthBar : public engine::ComponentOf<HealthBar> {
public:
    engine::Ref<Unit> _unit;
    engine::Ref<engine::InterfaceImage> _fillerImage;  // clamps its fill into [0, 1]
    engine::Ref<engine::SceneObject> _unitScaler;
    // Hidden from the first frame until the unit has lost hit points; may be absent (always shown).
    engine::Ref<engine::SceneObject> _hurtView;
    // The fill's colour per side (by TeamId), set when the view is first shown; may be absent.
    std::optional<std::array<glm::vec4, 2>> _sideColors;

    void OnFirstActive() override;
    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Reveal(const Unit& unit, engine::InterfaceImage& image);

    float _maxHp = 0;          // the unit's hit points when the bar first became active
    float _maxLocalScale = 1;  // x of the scaler's local scale then
    bool _revealed = false;    // the view has been shown once; it is never hidden again
};

}  // namespace game
