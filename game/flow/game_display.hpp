#pragma once
// What the game shows on the interface beyond plain counters: a kill's cash flight and profit
// text, the full-crowd marker, what an upgrade's next step gives, a part of a whole. The
// interface hub is the display: it registers itself when it is created, and the game manager
// reaches it through Instance() (none: the game shows nothing).

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/ref.hpp"
#include "utils/counter_board.hpp"

namespace engine {
class Transform;
}

namespace game {

class GameDisplay : public utils::CounterBoard {
public:
    // The registered display (the last one created), or null before any display's creation
    // step or after it died.
    static GameDisplay* Instance() { return _display.Get(); }

    // A kill's cash: its icons fly from the world point (or around the hub) to the cash icon;
    // with `earned`, the cash counter moves to the balance as they land.
    struct CashEarned {
        double balance = 0;  // the ledger's balance, the amount included
        float amount = 0;
    };
    virtual void BucksAnimation(float value, std::optional<glm::vec3> position,
                                std::optional<CashEarned> earned = std::nullopt) = 0;
    // A cash amount that rises and fades at a world point.
    virtual void CreateProfitText(glm::vec3 position, float value) = 0;
    // The full-crowd marker above `tr` (a tap found the crowd full).
    virtual void ShowMax(engine::Transform& tr) = 0;

    // What the next step of the crowd-limit track gives, on its gain counter.
    virtual void RepaintMaxWarriorsGain(float current, float next) = 0;
    // The income multiplier's next step, on its gain counter.
    virtual void RepaintIncomeGain(float current, float next) = 0;
    // `count` of `whole` on the counter of `type`, after `prefix`.
    virtual void RepaintCountOf(utils::CounterType type, std::string_view prefix, int count,
                                int whole) = 0;

    // The level's progress bar: `cleared` of `packs` packs fallen; `bossLast`, the last pack
    // brings a boss.
    virtual void ShowLevelProgress(int cleared, int packs, bool bossLast) {
        (void)cleared, (void)packs, (void)bossLast;
    }

protected:
    static void Register(GameDisplay& display) {
        CounterBoard::Register(display);
        _display.Reset(&display);
    }

private:
    static inline engine::Ref<GameDisplay> _display;
};

}  // namespace game
