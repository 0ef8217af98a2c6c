#pragma once

#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

// Stats of one tier of warrior, filled in from the scene and never changed while playing. Every
// warrior of a tier shares the one record; a tier is known by the record's identity.
struct UnitSettings {
    engine::Ref<engine::SceneObject> _unitTemplate;  // the warrior template cloned for this tier
    float _hitPoints{};
    float _attackDamage{};  // one strike, before the critical multiplier
    float _critChance{};    // percent, against a draw in [0, 100]
    float _critDamageMult{};
    float _attackRadius{};  // horizontal reach, scene units
    float _moveSpeed{};     // walking speed factor

    engine::SceneObject* UnitTemplate() const { return _unitTemplate.Get(); }
    float HitPoints() const { return _hitPoints; }
    float AttackDamage() const { return _attackDamage; }
    float CritChance() const { return _critChance; }
    float CritDamageMult() const { return _critDamageMult; }
    float AttackRadius() const { return _attackRadius; }
    float MoveSpeed() const { return _moveSpeed; }
};

}  // namespace game
