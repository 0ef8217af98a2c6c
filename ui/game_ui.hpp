#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/component.hpp"
#include "platform/event.hpp"
#include "platform/ref.hpp"
#include "platform/routine.hpp"
#include "platform/tween_sequence.hpp"
#include "ui/counter_text.hpp"
#include "ui/counter_type.hpp"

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
class GameUI : public engine::ComponentOf<GameUI> {
public:
    // The registered hub (the last one created), or null before any hub's creation step or
    // after it died.
    static GameUI* Instance() { return _instance.Get(); }

    // Interface sequences that run on real time: each frame the hub scales each one's own
    // time factor by the inverse of the global time scale. Owners add a sequence when they
    // build it and remove it in its last step; finished or killed handles are skipped.
    static inline std::vector<engine::Sequence> Sequences;

    // Completes every listed sequence at once, in the order listed, running its callbacks
    // (whose last step takes it off the list).
    static void Clean();

    // Scene values.
    std::vector<CounterText> _counters;
    int _requiredTweens = 200;                      // tween capacity reserved at creation
    int _requiredSequences = 50;                    // sequence capacity reserved at creation
    engine::Ref<engine::SceneObject> _mainScreen;   // may be absent
    engine::Ref<engine::SceneObject> _looseWindow;  // may be absent
    engine::Ref<engine::SceneObject> _winWindow;    // may be absent
    engine::Ref<engine::SceneObject> _bucksIcon;    // the cash icon; may be absent

    engine::Event<> OnMaxUnitCount;  // a tap found the crowd full

    // Writes every label of `type`: the value in the number format; with a format, that text
    // put into the format's {0} (a specifier inside the placeholder has no effect: the value is
    // already text), or for a negative value the format itself ("MAX"). The value is formatted
    // once per call, and nothing is allocated once the label buffers have grown to fit.
    // withPointer has no effect on the text.
    void RepaintCounter(CounterType type, float value, std::string_view format = {},
                        bool withPointer = true);

    // Reward displays, callable now; until the popups and reward animations are built they
    // show nothing, and ShowMax only raises OnMaxUnitCount.
    // Cash icons fly from a world point (or around the hub's origin) to the cash icon.
    void BucksAnimation(float value, std::optional<glm::vec3> position);
    // The full-crowd marker over `tr`; raises OnMaxUnitCount.
    void ShowMax(engine::Transform& tr);
    // A cash amount that rises and fades at a world point.
    void CreateProfitText(glm::vec3 position, float value);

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

    // The number format into a buffer of the hub; valid until the next call.
    std::string_view FormatValue(float value, bool withPointer);

    static inline engine::Ref<GameUI> _instance;

    engine::Ref<game::GameManager> _listenedTo;  // the manager whose events the hub handles

    std::string _valueText;  // reused by every repaint
    std::string _labelText;
};

}  // namespace ui
