// Unit: targeting, strikes, damage, death and the walking velocity.

#include <cmath>

#include "game/flow/game_manager.hpp"
#include "game/units/fight_targets.hpp"
#include "game/units/unit.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tweens.hpp"

namespace game {
namespace {

constexpr float kRunningSpeed = 0.2f;  // body speed above which a player warrior shows "Run"

float Depth(const engine::Collider* collider) {
    return collider ? collider->Bounds().Size().z : 0.0f;
}

}  // namespace

void Unit::Fight(const std::vector<engine::Ref<Unit>>& units) {
    FightTargets targets;
    targets.Gather(units);
    Fight(targets);
}

void Unit::Fight(const FightTargets& units) {
    if (IsGone() || _forcedRun) return;
    engine::Animator* animator = _animator.Get();
    if (_team == TeamId::Player && animator) {
        const engine::RigidBody* body = _rigidbody.Get();
        const glm::vec3 v = body ? body->Velocity() : glm::vec3(0);
        animator->SetBool(Run, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > kRunningSpeed);
    }
    _shouldMove = false;
    if (units.Empty()) return;

    const glm::vec3 self = GetTransform().Position();
    const FightTargets::Choice choice = units.Nearest(self);
    Unit* target = choice.unit;
    const float best = choice.distance;
    if (!target) return;

    const glm::vec3 targetPosition = target->GetTransform().Position();
    if (!_isBoss) GetTransform().LookAt({targetPosition.x, self.y, targetPosition.z});
    if (GameManager* manager = GameManager::instance.Get()) manager->StartFight();

    const float reach = _settings ? _settings->AttackRadius() : 0.0f;
    bool inReach = best <= reach;
    // A boss is big: its own depth counts toward reaching it.
    if (!inReach && target->IsBoss())
        inReach = best <= 0.5f * Depth(target->_Collider()) + Depth(_collider.Get());
    if (!inReach) {
        if (_team == TeamId::Player) _shouldMove = true;
        return;
    }

    if (_attackDelay > 0) {
        _attackDelay -= GetScene().GetTime().DeltaTime();
        return;
    }
    if (animator) animator->SetTrigger(engine::warrior_anim::kAttack);
    // The strike keeps the target chosen now and lands even if the attacker is gone by then.
    engine::Sequence strike = GetScene().GetTweens().CreateSequence();
    strike.AppendInterval(ANIM_DELAY);
    strike.OnComplete([attacker = engine::Ref<Unit>(this), victim = engine::Ref<Unit>(target),
                       from = _settings, byBoss = _isBoss, strike] {
        // Only its own reference is cleared: a newer strike stays pending.
        if (Unit* a = attacker.Get(); a && a->_callback == strike) a->_callback = {};
        if (Unit* v = victim.Get(); v && from) v->ProcessDamage(*from, byBoss);
    });
    _callback = strike;
    _attackDelay = ANIM_DELAY;
}

bool Unit::IsGone() const {
    // Dead, or cleared away (which must pay nothing): either way it goes at the end of the frame.
    return _dead || Owner().IsDestroyPending();
}

void Unit::ProcessDamage(const UnitSettings& from, bool byBoss) {
    if (IsGone()) return;
    const float draw = engine::Random::Shared().Range(0.0f, 100.0f);
    const bool critical = draw <= from.CritChance();
    const float multiplier = critical ? from.CritDamageMult() : 1.0f;
    const float damage = multiplier * from.AttackDamage();
    _currentHitPoints -= damage;
    if (GameManager* manager = GameManager::instance.Get())
        manager->OnStrike.Raise({critical, byBoss, damage, GetTransform().Position()});
    if (_currentHitPoints <= 0) Die();
}

void Unit::GetDamageFromWeapon(float damage) {
    if (IsGone()) return;
    _currentHitPoints -= damage;
    if (_currentHitPoints <= 0) Die();
}

void Unit::Die() {
    // A warrior dies once: damage arriving before the object goes (two strikes in one frame,
    // a strike and a weapon contact, a chain of pending strikes) must not report it again.
    _dead = true;
    const glm::vec3 at = GetTransform().Position() + _fxOffset;
    for (const auto& ref : _prewarmedFx) {
        engine::ParticleEffect* fx = ref.Get();
        if (!fx) continue;
        fx->GetTransform().SetPosition(at);
        fx->Owner().SetActive(true);
        fx->Play();
    }
    OnDeath.Raise(this);
    // Its pending strike lands now, before the attacker goes; it may kill in turn.
    if (_callback.IsActive()) {
        engine::Sequence pending = _callback;
        pending.Kill(true);
    }
    GetScene().Destroy(Owner());
}

void Unit::OnPhysicsStep() {
    engine::RigidBody* body = _rigidbody.Get();
    if (!body) return;
    if (_shouldMove) {
        // The step length scales the velocity itself; MoveSpeed is tuned for that.
        const float speed = _settings ? _settings->MoveSpeed() : 0.0f;
        body->SetVelocity(GetTransform().Forward() * speed * GetScene().GetTime().PhysicsStep());
    } else {
        body->SetVelocity(glm::vec3(0));
        body->AddAcceleration(GetScene().Physics().Gravity());
    }
}

}  // namespace game
