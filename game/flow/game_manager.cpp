#include "game/flow/game_manager.hpp"

#include <algorithm>
#include <string>

#include "game/crowd/unit_pile.hpp"
#include "game/units/unit.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace game {

void GameManager::RemapRefs(const engine::CloneMap& map) {
    _playerPile.Remap(map);
    _enemyPile.Remap(map);
    _root.Remap(map);
    _trackObj.Remap(map);
    _textMeshLevel.Remap(map);
    _mergeButton.Remap(map);
    _maxWarriorsButton.Remap(map);
    _incomeMultButton.Remap(map);
}

void GameManager::OnCreate() {
    // No publishing SDK stands behind this platform, so its one-time set-up is a no-op.
    if (GameManager* old = instance.Get(); old && old != this) {
        GetScene().Destroy(*old);
        old->Retire();
    }
    instance.Reset(this);
    Root = _root;

    if (UnitPile* pile = _playerPile.Get()) pile->Init(this);
    if (UnitPile* pile = _enemyPile.Get()) pile->Init(this);

    RegisterEconomy();
    MaxWarriorsUpdate();
    IncomeMultUpdate();

    CreateLevel();
    SetLevelText();
    _currentSpawnCooldown = _spawnCooldown;
    if (UnitPile* pile = _playerPile.Get()) CreateUnit(*pile, 0);
    // Painted now, not at the first frame: the screen before it shows the real crowd and rate.
    PaintSpawnRate();
    PaintCrowdCount();
    UpdateMergeButton();
    StartRoutine(Spawn());
}

void GameManager::OnFrame() {
    if (_isGameStopped) return;
    FightPass();
    if (PackEndCheck()) return;
    TapStep();
}

int GameManager::TierOf(const Unit& unit) const {
    return _unitCollection.GetIndex(unit.Settings());
}

void GameManager::CreateLevel() {
    _isfight = false;
    UnitPile* enemyPile = _enemyPile.Get();
    if (!enemyPile) return;
    enemyPile->ResetStartPosition();

    // Out-of-range indices can only come from a bad level table; build nothing then.
    if (_levelIndex < 0 || static_cast<size_t>(_levelIndex) >= _levels.size()) return;
    const auto& packs = _levels[static_cast<size_t>(_levelIndex)].Pack();
    if (_currentPackIndex < 0 || static_cast<size_t>(_currentPackIndex) >= packs.size()) return;
    PaintPackProgress(_currentPackIndex);
    _loss.Clear();
    const Level& pack = packs[static_cast<size_t>(_currentPackIndex)];
    const auto& pool = pack.Units();
    engine::Transform* root = enemyPile->UnitsRoot();
    if (!pool.empty() && root) {
        std::vector<Unit*> units;
        units.reserve(static_cast<size_t>(std::max(pack.Count(), 0)));
        for (int i = 0; i < pack.Count(); ++i) {
            const int draw = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
            const int tier = pool[static_cast<size_t>(draw)];
            LossReport::Add(_loss.pack, tier);
            if (Unit* unit = _unitCollection.CreateUnit(tier, *root, enemyPile->PileMaterial(tier),
                                                        enemyPile->PileColor(), *this))
                units.push_back(unit);
        }
        // A warrior the grid has no room for would stand in no list: it goes at once.
        for (Unit* unit : enemyPile->AddAllToPile(units)) GetScene().Destroy(unit->Owner());
    }

    for (auto& ref : enemyPile->Flush()) {
        if (Unit* unit = ref.Get()) unit->Flush();
        _enemyUnits.push_back(ref);
    }
}

void GameManager::SetLevelText() {
    if (engine::TextLabel* label = _textMeshLevel.Get())
        label->SetText("level " + std::to_string(_levelIndexText + 1));
}

void GameManager::CreateUnit(UnitPile& pile, int index) {
    engine::Transform* root = pile.UnitsRoot();
    if (!root) return;
    Unit* unit =
        _unitCollection.CreateUnit(index, *root, pile.PileMaterial(index), pile.PileColor(), *this);
    if (!unit) return;
    // A warrior the grid has no room for would stand in no list: nobody could fight, clear or
    // count it. It goes at once instead.
    if (!pile.AddToPile(*unit)) GetScene().Destroy(unit->Owner());
}

namespace {

void DestroyAll(std::vector<engine::Ref<Unit>>& units) {
    for (auto& ref : units)
        if (Unit* unit = ref.Get()) unit->GetScene().Destroy(unit->Owner());
    units.clear();
}

}  // namespace

void GameManager::ClearPlayer() {
    DestroyAll(_playerUnits);
    if (UnitPile* pile = _playerPile.Get()) {
        DestroyAll(pile->_units);
        pile->Flush();
    }
    UpdateMergeButton();
}

void GameManager::ClearEnemy() {
    DestroyAll(_enemyUnits);
    if (UnitPile* pile = _enemyPile.Get()) {
        DestroyAll(pile->_units);
        pile->Flush();
    }
}

void GameManager::ClearLevel() {
    StopAllRoutines();
    // A march under way ends at once; its own completion still runs and clears _move.
    GetScene().GetTweens().CompleteAll(false);
    ClearPlayer();
}

void GameManager::ResetLevel() {
    ClearEnemy();
    _levelEarnings = 0;
    _isGameStopped = false;
    _isGameOver = false;
    _holdPack = false;
    _advice = LoseAdvice::None;
    Root = _root;
    CreateLevel();
    _currentSpawnCooldown = _spawnCooldown;
    if (UnitPile* pile = _playerPile.Get()) CreateUnit(*pile, 0);
    // A retry or a next level starts from one warrior, whatever the controls showed before.
    PaintSpawnRate();
    PaintCrowdCount();
    UpdateMergeButton();
    StartRoutine(Spawn());
}

void GameManager::GameWin() {
    _isGameStopped = true;
    StopRunPlayer();
    OnGameWin.Raise();
}

void GameManager::GameOver() {
    // The enemy's stepping calls this on every step in range, and a step timer already running
    // may call it after a win. Once the level is decided, another clear would only cut the
    // result window's entrance short, or turn a win into a loss.
    if (_isGameStopped || _isGameOver) return;
    _isGameOver = true;
    NoteLoss();
    ClearLevel();
    OnGameOver.Raise();
}

void GameManager::ResetGame() {
    ResetLevel();
    _retried = true;
    _holdPack = true;
    OnResetGame.Raise();
}

bool GameManager::HoldsPack() {
    if (!_holdPack) return false;
    const UnitPile* pile = _playerPile.Get();
    const float limit = CrowdLimit();
    // A crowd with no limit, or no cell left to grow into, would keep the pack back for ever.
    if (!pile || !(limit > static_cast<float>(pile->Count())) || !pile->CanSpawn())
        _holdPack = false;
    return _holdPack;
}

void GameManager::NextLevel() {
    ClearLevel();
    _levelIndexText += 1;
    _currentPackIndex = 0;
    _retried = false;
    const int count = static_cast<int>(_levels.size());
    if (count > 0) {
        _levelIndex = _levelIndexText % count;
        // After the first pass the fifth level stands in for the first. A table too short to
        // have one replays its last level instead of reading past its end.
        if (_levelIndex == 0) _levelIndex = std::min(4, count - 1);
    }
    SetLevelText();
    ResetLevel();
    OnResetGame.Raise();
}

// Economy, spawning, taps and merging: game_manager_growth.cpp.

// The fight, the march and the kill reward are in game_manager_fight.cpp.

}  // namespace game
