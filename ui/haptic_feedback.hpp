#pragma once
// The game felt in the hand: a short pulse of the device's vibration on a merge, a boss's blow,
// a win and a loss. Silent while the sound is muted: the mute control is the player's "leave
// me alone".

#include "game/units/strike.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace game {
class GameManager;
}

namespace ui {

class HapticFeedback : public engine::ComponentOf<HapticFeedback> {
public:
    // Scene values.
    engine::Ref<game::GameManager> _gameManager;  // its events; may be absent
    // Pulse lengths in milliseconds: a tick for a merge, a knock for a boss's blow, longer for
    // the end of a level.
    int _mergeMs = 15;
    int _bossBlowMs = 30;
    int _winMs = 60;
    int _lossMs = 120;

    void OnCreate() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Pulse(int milliseconds);
    void OnStrike(const game::Strike& strike);
};

}  // namespace ui
