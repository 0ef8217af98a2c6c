#pragma once

#include <vector>

#include "economic/economic_entry.hpp"
#include "economic/upgrade_button.hpp"
#include "game/flow/levels.hpp"
#include "game/flow/loss_report.hpp"
#include "game/units/fight_targets.hpp"
#include "game/units/strike.hpp"
#include "game/units/unit_collection.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/text_label.hpp"

namespace game {

class Unit;
class UnitPile;

// Runs one play: the level table, the two crowds, the two combat lists, the march and the
// events the interface, effects and hints listen to. One at a time: a newer manager destroys
// the older one's component when it is created.
class GameManager : public engine::ComponentOf<GameManager> {
public:
    // The live manager, and its world root (always the live manager's _root).
    static inline engine::Ref<GameManager> instance;
    static inline engine::Ref<engine::Transform> Root;

    engine::Event<> OnGameOver;    // after the player's side is cleared
    engine::Event<> OnResetGame;   // after the level is rebuilt with its first warrior
    engine::Event<> OnGameWin;     // after the game is stopped
    engine::Event<> OnEndPack;     // the pack's last enemy is gone
    engine::Event<> OnFightStart;  // every frame, for every warrior that has a target
    engine::Event<> OnMerge;       // after a paid merge
    // Presentation events (sound and feedback listen): a warrior joined on the cooldown; a tap
    // on the play field (true when the crowd was full); a strike landed; a warrior of either
    // side died.
    engine::Event<> OnSpawn;
    engine::Event<bool> OnFieldTap;
    engine::Event<const Strike&> OnStrike;
    engine::Event<> OnUnitDeath;

    // Scene values.
    engine::Ref<engine::TextLabel> _textMeshLevel;  // "level " and the number
    UnitCollection _unitCollection;
    std::vector<Levels> _levels;  // at least five levels (the wrap replays the fifth)
    engine::Ref<UnitPile> _playerPile;
    engine::Ref<UnitPile> _enemyPile;
    engine::Ref<engine::Transform> _root;        // the world root the march moves
    engine::Ref<engine::SceneObject> _trackObj;  // the first track piece
    float _moveOffset{};                         // world units along z per march
    float _moveDuration{};                       // seconds per march
    float _clickSpeedUp{};                       // spawn cooldown divisor after a tap
    float _clickTime{};                          // unscaled seconds a tap's speed-up lasts
    economic::EconomicEntry _maxWarriors;        // its value is the largest crowd
    economic::EconomicEntry _incomeMult;         // its value multiplies the cash paid per kill
    engine::Ref<economic::UpgradeButton> _maxWarriorsButton;  // may be absent
    engine::Ref<economic::UpgradeButton> _incomeMultButton;   // may be absent
    float _unitCash{};  // cash per enemy killed, before the income multiplier
    float _mergeCost{};
    engine::Ref<engine::Button> _mergeButton;  // interactable only while a paid merge is possible

    void CreateLevel();
    void ResetLevel();
    void ClearLevel();
    void ClearPlayer();
    void ClearEnemy();
    void GameWin();
    void GameOver();
    void ResetGame();
    void NextLevel();

    void MergeAction();
    void FightAction();
    // The enemy's approach sends the crowd: FightAction, noted as not the player's choice.
    void ApproachFight();
    void StartFight();
    void UnitOnDeath(Unit* obj);

    // Levels advanced since the game started, never wrapped; the label shows it plus one.
    int CurrentLevelIndex() const { return _levelIndexText; }
    int LevelIndex() const { return _levelIndex; }
    int CurrentPackIndex() const { return _currentPackIndex; }
    const std::vector<engine::Ref<Unit>>& EnemyUnits() const { return _enemyUnits; }
    const std::vector<engine::Ref<Unit>>& PlayerUnits() const { return _playerUnits; }
    UnitPile* PlayerPile() const { return _playerPile.Get(); }
    UnitPile* EnemyPile() const { return _enemyPile.Get(); }
    bool IsFight() const { return _isfight; }
    bool IsMoving() const { return _move; }
    bool IsGameStopped() const { return _isGameStopped; }
    float CurrentPosition() const { return _currentPosition; }
    float CurrentSpawnCooldown() const { return _currentSpawnCooldown; }
    engine::SceneObject* CurrentTrackObject() const { return _currentTrackObject.Get(); }
    engine::SceneObject* PrevTrackObject() const { return _prevTrackObject.Get(); }
    // A warrior's tier in this manager's catalogue, or -1.
    int TierOf(const Unit& unit) const;
    // A pack that may draw a boss.
    bool IsBossPack(const Level& pack) const;
    // Cash paid for kills since the level began (a retry or the next level starts it at 0).
    double LevelEarnings() const { return _levelEarnings; }
    // The pack being played against what was sent to it; after a loss, that loss.
    const LossReport& Loss() const { return _loss; }
    // What to try on the retry; None until a loss and again once the level is built anew.
    LoseAdvice Advice() const { return _advice; }
    // On a retried level each pack waits for the crowd to fill before it marches in: the retry
    // starts from one warrior, and a pack that only just won should not meet it half grown. The
    // wait ends once the crowd is full (or can grow no more) or the player sends it.
    bool HoldsPack();

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void SetLevelText();
    void CreateUnit(UnitPile& pile, int index);

    // Economy and counters.
    // The older manager, superseded: it spawns no more and gives up its ledger registrations
    // at once, as its component only goes at the end of the frame.
    void Retire();
    void RegisterEconomy();
    void MaxWarriorsUpdate();
    void IncomeMultUpdate();
    void UpdateMergeButton();
    // The growth rate, the crowd against its limit, and the packs of the level cleared, on
    // their counters.
    void PaintSpawnRate();
    void PaintCrowdCount();
    void PaintPackProgress(int cleared);
    engine::Routine Spawn();
    void TapStep();

    // Fight, march and rewards.
    void FightPass();
    bool PackEndCheck();
    engine::Routine FightEndCountdown(float timer);
    void EndFight();
    void ResetEnemyFormat();
    static glm::vec3 GetPosition(int index);
    void Move();
    void StopRunPlayer();
    void SendCrowd(bool byApproach);
    // Completes the loss report with what the cash could buy and picks the advice.
    void NoteLoss();
    // The crowd's room now; -1 while its track is not registered.
    static float CrowdLimit();
    // Pays one kill (the base reward times the income multiplier) and returns what it paid.
    float GetCash();

    int _currentPackIndex = 0;
    double _levelEarnings = 0;
    int _paintedCrowd = -1;  // the crowd count and limit last painted; -1 before the first
    int _paintedCrowdLimit = -1;
    int _paintedForward = -1;  // warriors of the combat list last painted beside the crowd
    int _levelIndex = 0;
    int _levelIndexText = 0;
    float _spawnCooldown = 2;  // fixed, not a scene value
    float _currentSpawnCooldown = 2;
    std::vector<engine::Ref<Unit>> _playerUnits;  // in the order they were sent
    std::vector<engine::Ref<Unit>> _enemyUnits;
    float _currentClickTime = 0;
    bool _move = false;
    bool _isfight = false;
    bool _isGameStopped = false;
    bool _isGameOver = false;  // lost; until the level is built again
    bool _retried = false;     // this level was lost and retried
    bool _holdPack = false;    // the pack waits for a full crowd
    LossReport _loss;
    LoseAdvice _advice = LoseAdvice::None;
    engine::RoutineHandle _fightCountdown;
    FightTargets _playerTargets;  // each side as the other sees it in one fight pass
    FightTargets _enemyTargets;
    engine::Ref<engine::SceneObject> _currentTrackObject;
    engine::Ref<engine::SceneObject> _prevTrackObject;
    float _currentPosition = 0;
};

}  // namespace game
