/*
 * Paints the interface's counters and swaps the main screen for a result window when the game
 * manager raises its events. The repaint methods that write labels all end in PaintLabels, which
 * sets the text on each label of the matching type. OnFirstActive subscribes to the manager and
 * remembers it, so that OnDestroyed can unsubscribe from the same one. Sequences is static and
 * shared with other owners: OnFrame rescales its entries, Clean completes them, and the destructor
 * drops those of this scene.
 */
#include "ui/game_ui.hpp"

#include <algorithm>
#include <cmath>

#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"
#include "ui/upgrade_gain_text.hpp"

namespace ui {

GameUI::~GameUI() {
    // Also at the scene's end, which runs no destruction hooks.
    const engine::Tweens& tweens = GetScene().GetTweens();
    // Entries made by another scene's tweens stay listed.
    std::erase_if(Sequences, [&tweens](const engine::Sequence& s) { return s.IsOf(tweens); });
}

void GameUI::OnCreate() {
    _instance.Reset(this);
    Register(*this);
    // Negative scene values are raised to 0 first, because -1 cast to size_t would ask for an
    // enormous capacity.
    GetScene().GetTweens().Reserve(static_cast<size_t>(std::max(0, _requiredTweens)),
                                   static_cast<size_t>(std::max(0, _requiredSequences)));
}

void GameUI::OnFrame() {
    // While the game is paused (time scale 0) the sequences hold still: 1 / 0 would make their
    // factor infinite, and infinity times a zero frame is NaN, which would wreck their playheads.
    const float factor = 1.0f / GetScene().GetTime().TimeScale();
    if (!std::isfinite(factor)) return;
    // At time scale 0.5 the factor is 2, and 0.5 * 2 = 1 keeps the sequence at real speed.
    for (engine::Sequence& sequence : Sequences) sequence.SetTimeScale(factor);
}

void GameUI::Clean() {
    // A copy: each sequence's last step takes it off the list.
    const std::vector<engine::Sequence> snapshot = Sequences;
    for (engine::Sequence sequence : snapshot) sequence.Complete();
}

void GameUI::OnFirstActive() {
    // Every creation step has run by now, so the game manager has registered itself.
    game::GameManager* manager = game::GameManager::instance.Get();
    // Without a manager _listenedTo stays empty, and OnDestroyed then has nothing to undo.
    if (!manager) return;
    manager->OnGameWin.Add(this, &GameUI::OnGameWin);
    manager->OnGameOver.Add(this, &GameUI::OnGameOver);
    manager->OnResetGame.Add(this, &GameUI::OnResetGame);
    _listenedTo.Reset(manager);
}

void GameUI::OnDestroyed() {
    // The manager subscribed to, not whichever is current now.
    game::GameManager* manager = _listenedTo.Get();
    if (!manager) return;
    manager->OnGameWin.Remove(this, &GameUI::OnGameWin);
    manager->OnGameOver.Remove(this, &GameUI::OnGameOver);
    manager->OnResetGame.Remove(this, &GameUI::OnResetGame);
    _listenedTo.Reset();
}

void GameUI::OnGameWin() {
    StartRoutine(ShowWinScreenWithDelay(1));
}

void GameUI::OnGameOver() {
    ShowMainScreen(false);
    if (engine::SceneObject* window = _looseWindow.Get()) window->SetActive(true);
}

// Hides both result windows, since the hub keeps no record of which one was shown.
void GameUI::OnResetGame() {
    ShowMainScreen(true);
    if (engine::SceneObject* window = _looseWindow.Get()) window->SetActive(false);
    if (engine::SceneObject* window = _winWindow.Get()) window->SetActive(false);
}

engine::Routine GameUI::ShowWinScreenWithDelay(float delay) {
    co_await engine::WaitSeconds{delay};
    ShowMainScreen(false);
    // Looked up only after the wait, so a window destroyed during the delay is skipped.
    if (engine::SceneObject* window = _winWindow.Get()) window->SetActive(true);
}

void GameUI::ShowMainScreen(bool isShow) {
    if (engine::SceneObject* screen = _mainScreen.Get()) screen->SetActive(isShow);
    if (engine::SceneObject* icon = _bucksIcon.Get()) icon->GetTransform().SetLocalScale({1, 1, 1});
}

// A scene reference added to the class needs a line here or in RemapRewardRefs, or a cloned hub
// would keep pointing at the original's object.
void GameUI::RemapRefs(const engine::CloneMap& map) {
    for (CounterText& counter : _counters) counter.Text.Remap(map);
    _mainScreen.Remap(map);
    _levelProgress.Remap(map);
    _bossStage.Remap(map);
    _looseWindow.Remap(map);
    _winWindow.Remap(map);
    _bucksIcon.Remap(map);
    RemapRewardRefs(map);
}

// RepaintCounterFixed writes the same buffer, so it too invalidates a view returned from here.
std::string_view GameUI::FormatValue(float value, bool /*withPointer*/) {
    FormatValueTo(value, _valueText);
    return _valueText;
}

void GameUI::RepaintCounter(CounterType type, float value, std::string_view format,
                            bool /*withPointer*/) {
    // Coins that land later paint the figure held in _cash, so it must take the new balance too,
    // or the next landing would draw an outdated amount over this one.
    if (type == CounterType::Money) _cash.Settle(value);
    PaintLabels(type, value, FormatValue(value, false), format);
}

void GameUI::RepaintCounterFixed(CounterType type, float value, int decimals,
                                 std::string_view format) {
    FormatFixedTo(value, decimals, _valueText);
    PaintLabels(type, value, _valueText, format);
}

void GameUI::RepaintCounterText(CounterType type, std::string_view text) {
    // With an empty format PaintLabels never looks at the value, so the 0 is only a filler.
    PaintLabels(type, 0, text, {});
}

void GameUI::RepaintMaxWarriorsGain(float current, float next) {
    RepaintCounterText(CounterType::MaxWarriorsGain, MaxWarriorsGainText(current, next));
}

void GameUI::RepaintIncomeGain(float current, float next) {
    RepaintCounterText(CounterType::IncomeMultGain, IncomeGainText(current, next));
}

void GameUI::RepaintCountOf(CounterType type, std::string_view prefix, int count, int whole) {
    // The joined string is a temporary that lives until the call returns, long enough for the view
    // passed on.
    RepaintCounterText(type, std::string(prefix) + CountOfText(count, whole));
}

void GameUI::ShowLevelProgress(int cleared, int packs, bool bossLast) {
    if (LevelProgress* bar = _levelProgress.Get()) bar->Paint(cleared, packs, bossLast);
}

void GameUI::PaintLabels(CounterType type, float value, std::string_view formatted,
                         std::string_view format) {
    // An empty format leaves the text as it is, even for a negative value. With "{0}/s", the text
    // "0.50" becomes "0.50/s"; with "MAX" and a value of -1, the label reads "MAX".
    std::string_view text = formatted;
    if (!format.empty()) {
        if (value < 0) {
            text = format;
        } else {
            // Needs a buffer of its own: `formatted` may be a view of _valueText, which must stay
            // intact while it is being read.
            ApplyComposite(format, formatted, _labelText);
            text = _labelText;
        }
    }
    // Goes through the whole list, because several labels may share one type.
    for (const CounterText& counter : _counters) {
        if (counter.Type != type) continue;
        if (engine::TextLabel* label = counter.Text.Get()) label->SetText(text);
    }
}

}  // namespace ui
