#include "game/units/unit.hpp"

#include "game/flow/game_manager.hpp"
#include "game/units/team_filters.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace game {

void Unit::Init(std::shared_ptr<const UnitSettings> settings, std::optional<glm::vec4> mat,
                std::optional<glm::vec4> color) {
    _settings = std::move(settings);
    _currentHitPoints = _settings ? _settings->HitPoints() : 0;
    if (mat && !_isBoss)
        if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetColor(*mat);
    if (color) _color = *color;

    // Death effects are cloned and parked now so that a death clones nothing. They hang under
    // the level root, not the unit, so they outlive it while they play.
    engine::Scene& scene = GetScene();
    engine::Transform* root = GameManager::Root.Get();
    engine::SceneObject* rootObject = root ? &root->Owner() : nullptr;
    _prewarmedFx.clear();
    _prewarmedFx.reserve(_deathFx.size());
    for (const auto& fx : _deathFx) {
        engine::ParticleEffect* clone = nullptr;
        if (fx) {
            engine::SceneObject& object = scene.Clone(fx->Owner(), rootObject);
            object.SetActive(false);
            clone = object.GetComponent<engine::ParticleEffect>();
            if (clone) clone->SetStartColor(_color);
        }
        _prewarmedFx.emplace_back(clone);
    }

    Owner().SetLayer("Pile");
}

void Unit::SetMoving(bool moving) {
    if (engine::Collider* collider = _collider.Get()) collider->SetTrigger(moving);
    if (engine::RigidBody* body = _rigidbody.Get()) body->SetKinematic(moving);
    ApplyBodyFilter();
}

void Unit::SetTeam(TeamId team) {
    _team = team;
    ApplyBodyFilter();
}

void Unit::ApplyBodyFilter() {
    if (engine::Collider* collider = _collider.Get())
        collider->SetFilter(BodyFilter(_team, collider->IsTrigger()));
}

void Unit::Move(glm::vec3 pos) {
    SetMoving(true);
    GetScene()
        .GetTweens()
        .LocalMoveTo(GetTransform(), pos, 0.2f)
        .OnComplete([self = engine::Ref<Unit>(this)] {
            if (Unit* unit = self.Get()) unit->SetMoving(false);
        });
}

void Unit::Move(glm::vec3 pos, bool /*isAnimated*/) {
    ForceRunAnimation(true);
    SetMoving(true);
    engine::Tweens& tweens = GetScene().GetTweens();
    // pos is local to the parent: face the point it stands for in the world.
    engine::Transform* parent = GetTransform().Parent();
    const glm::vec3 target = parent ? parent->TransformPoint(pos) : pos;
    tweens.LookAt(GetTransform(), target, 0.2f);
    tweens.LocalMoveTo(GetTransform(), pos, 0.5f).OnComplete([self = engine::Ref<Unit>(this)] {
        if (Unit* unit = self.Get()) {
            unit->ForceRunAnimation(false);
            unit->SetMoving(false);
        }
    });
}

void Unit::Flush() {
    Owner().SetLayer("Playable");
}

void Unit::ForceRunAnimation(bool play) {
    _forcedRun = play;
    if (engine::Transform* parent = GetTransform().Parent())
        GetTransform().SetForward(parent->Forward());
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(Run, play);
}

void Unit::ForceWalkAnimation(bool play) {
    _forcedWalk = play;
    if (engine::Transform* parent = GetTransform().Parent())
        GetTransform().SetForward(parent->Forward());
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(Walk, play);
}

void Unit::OnCreate() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (!_collider) _collider = GetComponent<engine::Collider>();
    ApplyBodyFilter();
}

void Unit::OnShown() {
    // Grows in from nothing every time it appears.
    const glm::vec3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(glm::vec3(0));
    GetScene().GetTweens().ScaleTo(GetTransform(), scale, 0.4f);
}

void Unit::OnDestroyed() {
    // Moves must not restore a body that is going away.
    GetScene().GetTweens().KillTarget(GetTransform(), false);
    // Effects never shown are dead weight once their unit is gone (cleared or merged away);
    // shown ones are playing a death and stay.
    for (auto& fx : _prewarmedFx)
        if (fx && !fx->Owner().IsActiveSelf()) GetScene().Destroy(fx->Owner());
}

void Unit::RemapRefs(const engine::CloneMap& map) {
    _renderer.Remap(map);
    _rigidbody.Remap(map);
    _animator.Remap(map);
    _collider.Remap(map);
}

}  // namespace game
