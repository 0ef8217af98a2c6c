// GameManager: the fight pass, the fight flag and the regroup, the end of a pack, the march
// between packs and the kill reward.

#include <algorithm>

#include "economic/economic_manager.hpp"
#include "economic/economic_type.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_display.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"
#include "utils/spiral_slot.hpp"

namespace game {
namespace {

constexpr float kFightEndDelay = 0.5f;  // seconds of scaled time the flag outlasts the last call
constexpr size_t kRegroupThreshold = 2;
constexpr float kProfitTextHeight = 0.45f;  // world units above the body: over its head

}  // namespace

void GameManager::FightPass() {
    // Both sides are read once: nothing moves or removes a warrior during the pass (deaths come
    // from strikes and contacts, never from Fight).
    _playerTargets.Gather(_playerUnits);
    _enemyTargets.Gather(_enemyUnits);
    for (size_t i = 0; i < _playerTargets.Size(); ++i) _playerTargets.At(i)->Fight(_enemyTargets);
    for (size_t i = 0; i < _enemyTargets.Size(); ++i) _enemyTargets.At(i)->Fight(_playerTargets);
}

bool GameManager::PackEndCheck() {
    if (!_enemyUnits.empty()) return false;
    // Without a pack being played there is no pack to end.
    if (_levelIndex < 0 || static_cast<size_t>(_levelIndex) >= _levels.size()) return false;
    const size_t packs = _levels[static_cast<size_t>(_levelIndex)].Pack().size();

    OnEndPack.Raise();
    PaintPackProgress(_currentPackIndex + 1);
    if (static_cast<size_t>(_currentPackIndex) + 1 >= packs) {
        GameWin();
        return true;
    }
    Move();
    _currentPackIndex += 1;
    CreateLevel();
    _holdPack = _retried;
    return false;
}

void GameManager::FightAction() {
    SendCrowd(false);
}

void GameManager::ApproachFight() {
    SendCrowd(true);
}

void GameManager::SendCrowd(bool byApproach) {
    _holdPack = false;
    if (UnitPile* pile = _playerPile.Get()) {
        const int count = pile->Count();
        if (count > 0)
            _loss.NoteSend(count, !(CrowdLimit() > static_cast<float>(count)), byApproach);
        for (auto& ref : pile->Flush()) {
            if (Unit* unit = ref.Get()) {
                unit->Flush();
                LossReport::Add(_loss.crowd, TierOf(*unit));
            }
            _playerUnits.push_back(ref);
        }
    }
    UpdateMergeButton();
}

void GameManager::StartFight() {
    _isfight = true;
    // Every warrior in a fight calls this every frame: a countdown restarted in the same frame,
    // with nothing started after it, would end at the same moment in the same order.
    if (!GetScene().Routines().StartedLastThisFrame(_fightCountdown)) {
        _fightCountdown.Stop();
        _fightCountdown = StartRoutine(FightEndCountdown(kFightEndDelay));
    }
    OnFightStart.Raise();
}

engine::Routine GameManager::FightEndCountdown(float timer) {
    co_await engine::WaitSeconds{timer};
    EndFight();
}

void GameManager::EndFight() {
    _isfight = false;
    if (UnitPile* pile = _enemyPile.Get()) pile->Flush();
    ResetEnemyFormat();
}

void GameManager::ResetEnemyFormat() {
    if (_enemyUnits.size() < kRegroupThreshold) return;
    for (size_t i = 0; i < _enemyUnits.size(); ++i)
        if (Unit* unit = _enemyUnits[i].Get()) unit->Move(GetPosition(static_cast<int>(i)), true);
}

glm::vec3 GameManager::GetPosition(int index) {
    return utils::SpiralSlot(index);
}

void GameManager::Move() {
    engine::Scene& scene = GetScene();
    engine::Tweens& tweens = scene.GetTweens();
    if (!_currentTrackObject) _currentTrackObject = _trackObj;
    if (engine::SceneObject* prev = _prevTrackObject.Get()) scene.Destroy(*prev);
    _prevTrackObject = _currentTrackObject;
    _currentPosition += _moveOffset;
    engine::Transform* root = _root.Get();
    if (engine::SceneObject* piece = _prevTrackObject.Get()) {
        engine::SceneObject& next = scene.Clone(*piece, root ? &root->Owner() : nullptr);
        const glm::vec3 local = next.GetTransform().LocalPosition();
        next.GetTransform().SetLocalPosition({local.x, local.y, -_currentPosition});
        _currentTrackObject = next;
    }

    // The next pack comes in with its crowd, in step with the world.
    if (UnitPile* enemy = _enemyPile.Get()) {
        engine::Transform& t = enemy->GetTransform();
        const glm::vec3 p = t.Position();
        t.SetPosition({p.x, p.y, p.z - _moveOffset});
        tweens.MoveAxisTo(t, engine::Axis::Z, p.z, _moveDuration).SetEase(engine::Ease::Linear);
    }
    if (root) {
        tweens.MoveAxisTo(*root, engine::Axis::Z, _currentPosition, _moveDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::Ref<GameManager>(this)] {
                GameManager* gm = self.Get();
                if (!gm) return;
                if (UnitPile* pile = gm->_playerPile.Get()) pile->ForceUnits(false);
                for (auto& ref : gm->_playerUnits)
                    if (Unit* unit = ref.Get()) unit->ForceRunAnimation(false);
                gm->_move = false;
            });
    }

    if (UnitPile* pile = _playerPile.Get()) pile->ForceUnits(true);
    for (auto& ref : _playerUnits)
        if (Unit* unit = ref.Get()) unit->ForceRunAnimation(true);
    _move = true;
}

void GameManager::StopRunPlayer() {
    for (size_t i = 0; i < _playerUnits.size(); ++i)
        if (Unit* unit = _playerUnits[i].Get()) unit->ForceRunAnimation(false);
}

void GameManager::UnitOnDeath(Unit* obj) {
    if (!obj) return;
    OnUnitDeath.Raise();
    auto& list = obj->Team() == TeamId::Player ? _playerUnits : _enemyUnits;
    if (obj->Team() == TeamId::Enemy) {
        const float paid = GetCash();
        // The coins show the base reward and bring the multiplied one to the cash counter,
        // which counts up as they land; the profit text over the body says what was paid.
        if (GameDisplay* display = GameDisplay::Instance()) {
            const glm::vec3 at = obj->GetTransform().Position();
            const auto& ledger = economic::EconomicManager::Instance();
            const std::optional<double> cash = ledger.GetCashValue(*this);
            display->BucksAnimation(
                _unitCash, at,
                cash ? std::optional(GameDisplay::CashEarned{*cash, paid}) : std::nullopt);
            display->CreateProfitText(at + glm::vec3(0, kProfitTextHeight, 0), paid);
        }
    }
    if (auto it = std::find(list.begin(), list.end(), obj); it != list.end()) list.erase(it);
}

float GameManager::GetCash() {
    auto& ledger = economic::EconomicManager::Instance();
    const float multiplier =
        ledger.GetCurrentValue(static_cast<int>(economic::EconomicType::IncomeMult));
    const float paid = _unitCash * multiplier;
    ledger.ChangeCashValue(*this, paid);
    _levelEarnings += paid;
    return paid;
}

}  // namespace game
