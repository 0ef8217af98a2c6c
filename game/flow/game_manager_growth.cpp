// The game manager's growth: the ledger registrations and their counters, the spawn routine,
// the tap speed-up and the paid merge.

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

#include "economic/economic_manager.hpp"
#include "economic/economic_type.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_display.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"
#include "utils/camera_shake.hpp"
#include "utils/canvas_utils.hpp"

namespace game {
namespace {

using economic::EconomicManager;
using economic::EconomicType;
using utils::CounterType;

constexpr const char* LEVEL_FORMAT = "{0} lvl";
constexpr const char* MERGE_COST_FORMAT = "{0:#}$";
constexpr const char* SPAWN_RATE_FORMAT = "{0:#,##0.00}/sec";

constexpr int Type(EconomicType type) {
    return static_cast<int>(type);
}

void Paint(CounterType type, float value, const char* format = nullptr) {
    if (GameDisplay* display = GameDisplay::Instance())
        display->RepaintCounter(type, value, format ? format : "", true);
}

// The counter shows the balance in the number format, whose precision a float has.
void PaintCash(double cash) {
    Paint(CounterType::Money, static_cast<float>(cash));
}

void PaintText(CounterType type, std::string_view text) {
    if (GameDisplay* display = GameDisplay::Instance()) display->RepaintCounterText(type, text);
}

}  // namespace

// The largest crowd; -1 while no track is registered, so a crowd then never has room.
float GameManager::CrowdLimit() {
    return EconomicManager::Instance().GetCurrentValue(Type(EconomicType::MaxWarriors));
}

void GameManager::Retire() {
    StopAllRoutines();
    EconomicManager& ledger = EconomicManager::Instance();
    ledger.Forget(*this);
    ledger.OnCashChanged.Remove(this, &GameManager::UpdateMergeButton);
}

void GameManager::RegisterEconomy() {
    EconomicManager& ledger = EconomicManager::Instance();
    ledger.RegisterCash(*this);
    // Whatever changes the balance (a kill, a purchase, a merge) may make a merge affordable or
    // not; the listener goes with this manager.
    ledger.OnCashChanged.Add(this, &GameManager::UpdateMergeButton);
    // The buttons may outlive this manager: their callbacks check it is still there.
    const auto guarded = [self = engine::Ref<GameManager>(this)](void (GameManager::*update)()) {
        return [self, update] {
            if (GameManager* manager = self.Get()) (manager->*update)();
        };
    };
    const auto maxResult =
        ledger.Register(*this, Type(EconomicType::MaxWarriors), _maxWarriors,
                        _maxWarriorsButton.Get(), guarded(&GameManager::MaxWarriorsUpdate));
    const auto incomeResult =
        ledger.Register(*this, Type(EconomicType::IncomeMult), _incomeMult, _incomeMultButton.Get(),
                        guarded(&GameManager::IncomeMultUpdate));
    // A track without steps stays unregistered (scene files cannot hold one; a bare test
    // manager may): its queries read -1 and the crowd has no room. A type already held means a
    // second live owner of the tracks, which the takeover rules out.
    assert(maxResult != EconomicManager::RegisterResult::DuplicateType &&
           incomeResult != EconomicManager::RegisterResult::DuplicateType);
    (void)maxResult;
    (void)incomeResult;
}

void GameManager::MaxWarriorsUpdate() {
    EconomicManager& ledger = EconomicManager::Instance();
    Paint(CounterType::MaxWarriorsLevel,
          static_cast<float>(ledger.GetCurrentLevel(Type(EconomicType::MaxWarriors))),
          LEVEL_FORMAT);
    const economic::EconomicValue* next = _maxWarriors.NextValue();
    GameDisplay* display = GameDisplay::Instance();
    if (display && next) {
        display->RepaintMaxWarriorsGain(_maxWarriors.CurrentValue().Value, next->Value);
    } else {
        PaintText(CounterType::MaxWarriorsGain, "");  // the last step gives nothing more
    }
    if (const std::optional<double> cash = ledger.GetCashValue(*this)) PaintCash(*cash);
}

void GameManager::IncomeMultUpdate() {
    EconomicManager& ledger = EconomicManager::Instance();
    Paint(CounterType::IncomeMultLevel,
          static_cast<float>(ledger.GetCurrentLevel(Type(EconomicType::IncomeMult))), LEVEL_FORMAT);
    const economic::EconomicValue* next = _incomeMult.NextValue();
    GameDisplay* display = GameDisplay::Instance();
    if (display && next) {
        display->RepaintIncomeGain(_incomeMult.CurrentValue().Value, next->Value);
    } else {
        PaintText(CounterType::IncomeMultGain, "");  // the last step gives nothing more
    }
    if (const std::optional<double> cash = ledger.GetCashValue(*this)) PaintCash(*cash);
}

void GameManager::OnFirstActive() {
    Paint(CounterType::MergeCost, _mergeCost, MERGE_COST_FORMAT);
}

engine::Routine GameManager::Spawn() {
    // Room first, then the cooldown: a crowd that gets room back waits a whole cooldown.
    co_await engine::WaitUntil{[this] {
        const UnitPile* pile = _playerPile.Get();
        return pile && CrowdLimit() > static_cast<float>(pile->Count());
    }};
    // Compared with the cooldown in force at every test, so a tap shortens this one at once.
    float elapsed = 0;
    while (elapsed < _currentSpawnCooldown) {
        elapsed += GetScene().GetTime().DeltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::WaitUntil{[this] { return !_move; }};
    if (UnitPile* pile = _playerPile.Get()) CreateUnit(*pile, 0);
    UpdateMergeButton();
    OnSpawn.Raise();
    StartRoutine(Spawn());
}

void GameManager::TapStep() {
    engine::Scene& scene = GetScene();
    if (_currentClickTime < _clickTime) {
        _currentClickTime += scene.GetTime().UnscaledDeltaTime();
        if (_currentClickTime >= _clickTime) _currentSpawnCooldown = _spawnCooldown;
    }
    // The rate before this frame's tap.
    PaintSpawnRate();
    PaintCrowdCount();

    if (!scene.GetInput().PointerWentDown()) return;
    if (utils::CanvasUtils::IsPointerOverUI()) return;

    UnitPile* pile = _playerPile.Get();
    const bool full = pile && !(CrowdLimit() > static_cast<float>(pile->Count()));
    if (full) {
        utils::CameraShake::Instance().Shake();
        // A crowd with no warrior (a maximum below 1) has nowhere to show the marker.
        if (Unit* top = pile->GetTopUnit()) {
            if (GameDisplay* display = GameDisplay::Instance())
                display->ShowMax(top->GetTransform());
        }
    }
    // Full or not, the tap speeds spawning up; taps do not stack.
    _currentClickTime = 0;
    _currentSpawnCooldown = _spawnCooldown / _clickSpeedUp;
    OnFieldTap.Raise(full);
}

void GameManager::UpdateMergeButton() {
    engine::Button* button = _mergeButton.Get();
    if (!button) return;
    bool usable = false;
    const UnitPile* pile = _playerPile.Get();
    if (pile && pile->CanMerge(_unitCollection)) {
        const std::optional<double> cash = EconomicManager::Instance().GetCashValue(*this);
        usable = cash && *cash >= _mergeCost;
    }
    button->SetInteractable(usable);
}

void GameManager::MergeAction() {
    UnitPile* pile = _playerPile.Get();
    if (!pile || !pile->CanMerge(_unitCollection)) return;
    EconomicManager& ledger = EconomicManager::Instance();
    // The control may be out of date: a purchase since its last refresh can leave too little.
    const std::optional<double> cash = ledger.GetCashValue(*this);
    if (!cash || *cash < _mergeCost) return;
    const std::optional<double> balance = ledger.ChangeCashValue(*this, -_mergeCost);
    PaintCash(balance.value_or(0));
    pile->Merge(_unitCollection);
    UpdateMergeButton();
    OnMerge.Raise();
}

void GameManager::NoteLoss() {
    const EconomicManager& ledger = EconomicManager::Instance();
    const int crowd = Type(EconomicType::MaxWarriors);
    const std::optional<double> cash = ledger.GetCashValue(*this);
    _loss.warriorsInReach = cash && ledger.GetCurrentLevel(crowd) >= 0 && !_maxWarriors.IsMax() &&
                            *cash >= ledger.GetCurrentCost(crowd);
    _advice = ChooseAdvice(_loss);
}

void GameManager::PaintSpawnRate() {
    // Two decimals, as its format asks: the compact number format would truncate 0.5 and 1.5 a
    // second to "0" and "1".
    if (GameDisplay* display = GameDisplay::Instance())
        display->RepaintCounterFixed(CounterType::SpawnCount, 1.0f / _currentSpawnCooldown, 2,
                                     SPAWN_RATE_FORMAT);
}

void GameManager::PaintCrowdCount() {
    const UnitPile* pile = _playerPile.Get();
    const int count = pile ? pile->Count() : 0;
    const int limit = static_cast<int>(CrowdLimit());
    // Survivors stay up the track for the next pack: they are the player's too, and a counter
    // of the crowd at home alone reads empty while they fight on.
    const int forward = static_cast<int>(
        std::count_if(_playerUnits.begin(), _playerUnits.end(),
                      [](const engine::Ref<Unit>& ref) { return ref && !ref->IsDead(); }));
    // Painted when it changes only: the text is built anew each time.
    if (count == _paintedCrowd && limit == _paintedCrowdLimit && forward == _paintedForward) return;
    _paintedCrowd = count;
    _paintedCrowdLimit = limit;
    _paintedForward = forward;
    GameDisplay* display = GameDisplay::Instance();
    if (display && limit >= 0) {
        const std::string prefix = forward > 0 ? std::to_string(forward) + " + " : "";
        display->RepaintCountOf(CounterType::CrowdCount, prefix, count, limit);
    } else {
        PaintText(CounterType::CrowdCount, "");  // no track: no limit to count against
    }
}

void GameManager::PaintPackProgress(int cleared) {
    if (_levelIndex < 0 || static_cast<size_t>(_levelIndex) >= _levels.size()) return;
    const std::vector<Level>& level = _levels[static_cast<size_t>(_levelIndex)].Pack();
    const int packs = static_cast<int>(level.size());
    if (GameDisplay* display = GameDisplay::Instance()) {
        display->RepaintCountOf(CounterType::PackProgress, "packs ", cleared, packs);
        display->ShowLevelProgress(cleared, packs, !level.empty() && IsBossPack(level.back()));
    }
}

bool GameManager::IsBossPack(const Level& pack) const {
    const std::vector<int>& tiers = pack.Units();
    return std::any_of(tiers.begin(), tiers.end(),
                       [this](int tier) { return _unitCollection.IsBoss(tier); });
}

}  // namespace game
