/*
 * Turns the game manager's events into vibration pulses. OnCreate subscribes once, and each event
 * ends in Pulse, which checks the mute setting at that moment, so muting needs no unsubscribing.
 */
#include "ui/haptic_feedback.hpp"

#include "game/flow/game_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/scene.hpp"
#include "platform/haptics/haptics.hpp"

namespace ui {

void HapticFeedback::OnCreate() {
    game::GameManager* manager = _gameManager.Get();
    if (!manager) return;
    // Listeners that are members of this component are skipped once it is gone.
    manager->OnStrike.Add(this, &HapticFeedback::OnStrike);
    // A lambda is not a member listener, so it checks for itself that the component is alive. It
    // keeps a pointer to the field, not its value, so a changed length applies from the next
    // pulse.
    const auto on = [this](engine::Event<>& event, int HapticFeedback::*length) {
        event.Add([self = engine::Ref<HapticFeedback>(this), length] {
            if (HapticFeedback* h = self.Get()) h->Pulse(h->*length);
        });
    };
    on(manager->OnMerge, &HapticFeedback::_mergeMs);
    on(manager->OnGameWin, &HapticFeedback::_winMs);
    on(manager->OnGameOver, &HapticFeedback::_lossMs);
}

void HapticFeedback::OnStrike(const game::Strike& strike) {
    if (strike.byBoss) Pulse(_bossBlowMs);
}

void HapticFeedback::Pulse(int milliseconds) {
    if (GetScene().GetAudio().IsMuted()) return;
    GetScene().GetHaptics().Pulse(milliseconds);
}

void HapticFeedback::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
}

}  // namespace ui
