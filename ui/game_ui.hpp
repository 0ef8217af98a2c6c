#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/flow/game_display.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/render_list.hpp"
#include "platform/tween/tween_sequence.hpp"
#include "ui/abstract_animation_gui.hpp"
#include "ui/boss_stage.hpp"
#include "ui/cash_counter.hpp"
#include "ui/counter_text.hpp"
#include "ui/counter_type.hpp"
#include "ui/level_progress.hpp"
#include "ui/profit_text.hpp"
#include "ui/top_band.hpp"

namespace engine {
class Transform;
}
namespace game {
class GameManager;
}

namespace ui {

// The interface hub: paints the counters and switches between the main screen and the result
// windows when the game manager reports a win, a loss or a restart. Every other part of the game
// reaches it through Instance(). It must be created before the game manager, which paints
// counters from its own creation step; it listens to the manager from its first-active step on.
class GameUI : public engine::ComponentOf<GameUI, game::GameDisplay> {
public:
    // The registered hub (the last one created), or null before any hub's creation step or
    // after it died.
    static GameUI* Instance() { return _instance.Get(); }

    // Interface sequences that run on real time: each frame the hub scales each one's own
    // time factor by the inverse of the global time scale. Owners add a sequence when they
    // build it and remove it in its last step; finished or killed handles are skipped. A hub
    // takes its scene's entries off when it dies, so none outlives its scene.
    static inline std::vector<engine::Sequence> Sequences;

    // Completes every listed sequence at once, in the order listed, running its callbacks
    // (whose last step takes it off the list).
    static void Clean();

    // Scene values.
    std::vector<CounterText> _counters;
    int _requiredTweens{};                          // tween capacity reserved at creation
    int _requiredSequences{};                       // sequence capacity reserved at creation
    engine::Ref<engine::SceneObject> _mainScreen;   // may be absent
    engine::Ref<engine::SceneObject> _looseWindow;  // may be absent
    engine::Ref<engine::SceneObject> _winWindow;    // may be absent
    engine::Ref<engine::SceneObject> _bucksIcon;    // the cash icon; may be absent

    // Scene values of the reward displays; each may be absent (its display then does less).
    engine::Ref<ProfitText> _profitText;        // on the root of the profit-text template
    TopBand _topBand;                           // profit texts stay under it
    engine::Ref<engine::InterfaceRect> _max;    // the full-crowd marker
    engine::Ref<LevelProgress> _levelProgress;  // may be absent
    engine::Ref<BossStage> _bossStage;          // may be absent
    float _maxOffset{};  // interface units from just over the top warrior's helmet up to the marker
    // World units from a warrior's feet to just over its helmet, at scale 1.
    static constexpr float kOverHead = 0.36f;
    engine::Ref<engine::FadeGroup> _popup;  // the popup's root: opacity, input, shown, scaled
    engine::Ref<engine::InterfaceImage> _popupTint;  // enabled only for a popup with a button
    engine::Ref<engine::TextLabel> _popupText;
    engine::Ref<engine::InterfaceImage> _popupIcon;   // its object shown only with an icon
    engine::Ref<engine::Button> _popupButton;         // its object shown only with an action
    engine::Ref<engine::SceneObject> _bucksTemplate;  // one flying cash icon, stored hidden
    int _minBucks{};                                  // fewest flying icons
    int _maxBucks{};                                  // most flying icons
    int _bucksDivider{};                              // cash one flying icon stands for
    float _bucksAnimTime{};  // seconds from the last icon's appearance to the arrival; > 0.5
    float _bucksRadius{};    // spread around the hub's origin without a world point

    engine::Event<> OnMaxUnitCount;  // a tap found the crowd full
    engine::Event<> OnCoinArrived;   // one flying cash icon reached the cash counter

    // Writes every label of `type`: the value in the number format; with a format, that text
    // put into the format's {0} (a specifier inside the placeholder has no effect: the value is
    // already text), or for a negative value the format itself ("MAX"). The value is formatted
    // once per call, and nothing is allocated once the label buffers have grown to fit.
    // withPointer has no effect on the text.
    void RepaintCounter(CounterType type, float value, std::string_view format = {},
                        bool withPointer = true) override;
    // The same with the value in fixed point, `decimals` decimals and grouped thousands
    // ("0.50", "1,500.00") in place of the compact format: for a rate, whose fraction matters.
    void RepaintCounterFixed(CounterType type, float value, int decimals,
                             std::string_view format) override;

    // Every label of `type` shows `text` as it is: for counters that are not one number.
    void RepaintCounterText(CounterType type, std::string_view text) override;
    // The gains of the upgrades' next steps ("+1 warrior", "x1.25 → x1.5") and a part of a
    // whole ("packs 1/3") on their counters.
    void RepaintMaxWarriorsGain(float current, float next) override;
    void RepaintIncomeGain(float current, float next) override;
    void RepaintCountOf(CounterType type, std::string_view prefix, int count, int whole) override;
    void ShowLevelProgress(int cleared, int packs, bool bossLast) override;

    // Cash icons (value / _bucksDivider of them, rounded up, within [_minBucks, _maxBucks])
    // appear one by one 50 units above the world point (or around the hub's origin), fly to
    // the cash icon, which punches on arrival (at most once a frame), and are destroyed. Real
    // time. With `earned`, the cash counter moves to its balance as they land, each adding its
    // share of the amount; the counter ends exactly at the balance, also when the flight is cut
    // short. A Money repaint (a purchase, a merge, a retry) shows its balance at once.
    void BucksAnimation(float value, std::optional<glm::vec3> position,
                        std::optional<CashEarned> earned = std::nullopt) override;
    // Raises OnMaxUnitCount and shows the full-crowd marker above `tr` on screen until a
    // second of game time after the last call.
    void ShowMax(engine::Transform& tr) override;
    // Replaces any popup. With a button action it fades in and stays until the caller hides
    // it; without one it pops in, stays popupTime and fades out (popupTime + 0.9 s, real
    // time), stopping its animations. An absent icon hides the icon.
    void ShowPopup(std::string_view message, float popupTime,
                   std::optional<engine::PictureId> popupIcon = std::nullopt,
                   std::vector<engine::Ref<AbstractAnimationGUI>> animations = {},
                   std::function<void()> buttonCallback = {});
    // A cash amount ("+$12.5") that rises and fades at a world point.
    void CreateProfitText(glm::vec3 position, float value) override;

    bool IsMaxShown() const;
    // The cash the counter shows now; behind the balance while coins fly.
    double ShownCash() const { return _cash.Shown(); }

    ~GameUI() override;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    // The game manager's events: a loss shows the lose window at once, a win shows the win
    // window after a second of game time, a retry or a next level brings the main screen back.
    void OnGameWin();
    void OnGameOver();
    void OnResetGame();
    engine::Routine ShowWinScreenWithDelay(float delay);
    // Also puts the cash icon back to its rest scale, should a punch have been cut short.
    void ShowMainScreen(bool isShow);

    engine::Routine HideMax();
    void LandCoin(CashCounter::Flight& flight);
    void PaintCash();
    void RemapRewardRefs(const engine::CloneMap& map);

    // The number format into a buffer of the hub; valid until the next call.
    std::string_view FormatValue(float value, bool withPointer);
    // Every label of `type`: `formatted` put into `format`, as RepaintCounter describes.
    void PaintLabels(CounterType type, float value, std::string_view formatted,
                     std::string_view format);

    static inline engine::Ref<GameUI> _instance;
    struct RecentProfit {
        glm::vec3 at;  // where the kill was, before any lift
        double time;   // scaled seconds
    };
    std::vector<RecentProfit> _recentProfits;  // the profit texts still rising

    engine::Ref<game::GameManager> _listenedTo;  // the manager whose events the hub handles

    engine::Sequence _popupSequence;  // the timed popup's; inactive when none
    std::vector<engine::Ref<AbstractAnimationGUI>> _animations;  // playing with the popup
    engine::RoutineHandle _hideMax;                              // the marker's timer

    CashCounter _cash;
    long long _punchFrame = -1;  // the frame of the cash icon's last arrival punch

    std::string _valueText;  // reused by every repaint
    std::string _labelText;
};

}  // namespace ui
