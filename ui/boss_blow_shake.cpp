/*
 * Subscribes to the game manager's strikes on creation and forwards those dealt by a boss to the
 * shared camera shaker; a zero or negative duration or power switches the effect off.
 */
#include "ui/boss_blow_shake.hpp"

#include "game/flow/game_manager.hpp"
#include "utils/camera_shake.hpp"

namespace ui {

void BossBlowShake::OnCreate() {
    // Skipped once this component is gone.
    if (game::GameManager* manager = _gameManager.Get())
        manager->OnStrike.Add(this, &BossBlowShake::OnStrike);
}

void BossBlowShake::OnStrike(const game::Strike& strike) {
    if (strike.byBoss && _duration > 0 && _power > 0)
        utils::CameraShake::Instance().Shake(_duration, _power);
}

void BossBlowShake::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
}

}  // namespace ui
