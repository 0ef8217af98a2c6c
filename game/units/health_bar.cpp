#include "game/units/health_bar.hpp"

#include "platform/core/scene_object.hpp"

namespace game {

void HealthBar::OnFirstActive() {
    if (Unit* unit = _unit.Get()) _maxHp = unit->_currentHitPoints;
    if (engine::SceneObject* scaler = _unitScaler.Get())
        _maxLocalScale = scaler->GetTransform().LocalScale().x;
    if (engine::SceneObject* view = _hurtView.Get()) view->SetActive(false);
}

void HealthBar::Reveal(const Unit& unit, engine::InterfaceImage& image) {
    _revealed = true;
    if (_sideColors) image.SetColor((*_sideColors)[unit.Team() == TeamId::Enemy ? 1 : 0]);
    if (engine::SceneObject* view = _hurtView.Get()) view->SetActive(true);
}

void HealthBar::OnFrame() {
    engine::InterfaceImage* image = _fillerImage.Get();
    Unit* unit = _unit.Get();
    if (!image || !unit) return;
    // The fill left by the previous frame: a bar that ran out hides for good.
    if (image->FillAmount() <= 0) {
        Owner().SetActive(false);
        return;
    }
    // A unit set up with no hit points reads as spent rather than dividing by zero.
    const float fraction = _maxHp > 0 ? unit->_currentHitPoints / _maxHp : 0.0f;
    image->SetFillAmount(fraction);
    if (!_revealed && fraction < 1) Reveal(*unit, *image);
    if (engine::SceneObject* scaler = _unitScaler.Get()) {
        const float s = _maxLocalScale * 0.5f + fraction * _maxLocalScale * 0.5f;
        // Unchanged most frames: leave the transform (and what depends on it) untouched then.
        engine::Transform& t = scaler->GetTransform();
        if (t.LocalScale() != glm::vec3(s)) t.SetLocalScale(glm::vec3(s));
    }
}

void HealthBar::RemapRefs(const engine::CloneMap& map) {
    _unit.Remap(map);
    _fillerImage.Remap(map);
    _unitScaler.Remap(map);
    _hurtView.Remap(map);
}

}  // namespace game
