#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/units/team_id.hpp"
#include "game/units/unit_settings.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/tween/tween_sequence.hpp"

namespace game {

class FightTargets;

// One warrior, on the root object of a warrior template. The same component serves both
// sides; the pile that takes the warrior in stamps its team.
class Unit : public engine::ComponentOf<Unit> {
public:
    static constexpr float ANIM_DELAY = 0.1f;  // seconds from the attack trigger to the strike
    // Animation parameters every warrior's state machine offers.
    static constexpr int Run = engine::Animator::StringToHash("Run");
    static constexpr int Walk = engine::Animator::StringToHash("Walk");

    // Template values.
    bool _isBoss = false;  // keeps its own material, never turns, is reached from farther away
    engine::Ref<engine::MeshRenderer> _renderer;  // the one whose material Init replaces
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::Animator> _animator;  // this object's own when left empty
    engine::Ref<engine::Collider> _collider;  // the body volume; this object's own when empty
    // Effects on templates, shown where the unit dies; may be empty.
    std::vector<engine::Ref<engine::ParticleEffect>> _deathFx;
    glm::vec3 _fxOffset{0, 0, 0};  // world axes, from the unit to its death effects
    glm::vec4 _color{1, 1, 1, 1};  // death effects' start colour; Init may replace it
    float _currentHitPoints = 0;

    // Raised with the dying warrior by the death sequence; clearing never raises it.
    engine::Event<Unit*> OnDeath;

    // Set-up of a fresh clone; called by the catalogue only. `mat` (the renderer's material, a
    // colour with this renderer) replaces the template's unless absent or the unit is a boss;
    // `color`, when given, tints the death effects.
    void Init(std::shared_ptr<const UnitSettings> settings, std::optional<glm::vec4> mat,
              std::optional<glm::vec4> color);

    // Glide to a local position (its parent's space) over 0.2 s. While it glides the body is a
    // kinematic trigger volume, so it pushes nobody on the way.
    void Move(glm::vec3 pos);
    // Run to a local position over 0.5 s, turning toward it over the first 0.2 s, with the run
    // animation forced meanwhile; `isAnimated` is not read.
    void Move(glm::vec3 pos, bool isAnimated);
    // Out of a pile, into a fight list.
    void Flush();
    // Both face the parent's way at once and force the animation bool on or off.
    void ForceRunAnimation(bool play);
    void ForceWalkAnimation(bool play);

    // One frame of fighting against the opposing list: nearest opponent in the ground plane
    // (the earlier on ties), turn to it, walk to it (player side), strike once in reach.
    void Fight(const std::vector<engine::Ref<Unit>>& units);
    // The same against a side gathered once for a whole fight pass.
    void Fight(const FightTargets& units);
    // Damage that is never critical (weapon contacts).
    void GetDamageFromWeapon(float damage);
    // Set once the death sequence has run; from then on damage and fighting are ignored until
    // the object goes at the end of the frame.
    bool IsDead() const { return _dead; }
    bool ShouldMove() const { return _shouldMove; }
    float AttackDelay() const { return _attackDelay; }
    // The pending strike (inactive when none).
    const engine::Sequence& PendingStrike() const { return _callback; }

    // Null until Init.
    const UnitSettings* Settings() const { return _settings.get(); }
    bool IsBoss() const { return _isBoss; }
    engine::Collider* _Collider() const { return _collider.Get(); }
    TeamId Team() const { return _team; }
    // Also puts the body in its side's physics filter (game/units/team_filters.hpp).
    void SetTeam(TeamId team);
    bool IsForcedRun() const { return _forcedRun; }
    bool IsForcedWalk() const { return _forcedWalk; }
    // Parked death-effect clones, same order as _deathFx (an entry is empty where the template
    // had none).
    const std::vector<engine::Ref<engine::ParticleEffect>>& PrewarmedFx() const {
        return _prewarmedFx;
    }

    void OnCreate() override;
    void OnShown() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    // byBoss: the attacker was a boss when it struck.
    void ProcessDamage(const UnitSettings& from, bool byBoss);
    void Die();
    bool IsGone() const;
    // Trigger volume and kinematic body while a move runs; solid and dynamic otherwise.
    void SetMoving(bool moving);
    void ApplyBodyFilter();

    std::shared_ptr<const UnitSettings> _settings;
    TeamId _team = TeamId::Player;
    bool _shouldMove = false;
    float _attackDelay = 0;
    engine::Sequence _callback;  // the pending strike
    std::vector<engine::Ref<engine::ParticleEffect>> _prewarmedFx;
    bool _forcedRun = false;
    bool _forcedWalk = false;
    bool _dead = false;
};

}  // namespace game
