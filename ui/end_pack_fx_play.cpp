/*
 * Connects the pack-cleared event to a particle effect: creation looks the effect up, first
 * activation subscribes, and destruction unsubscribes. Without a manager the component stays idle,
 * and without an effect the event passes with no result.
 */
#include "ui/end_pack_fx_play.hpp"

#include "game/flow/game_manager.hpp"

namespace ui {

void EndPackFXPlay::OnCreate() {
    _particle = GetComponent<engine::ParticleEffect>();
}

void EndPackFXPlay::OnFirstActive() {
    game::GameManager* manager = _gameManager.Get();
    if (!manager) return;
    manager->OnEndPack.Add(this, &EndPackFXPlay::OnEndPack);
    _listenedTo = manager;
}

void EndPackFXPlay::OnDestroyed() {
    // The manager subscribed to, even if the scene value was changed since.
    if (game::GameManager* manager = _listenedTo.Get())
        manager->OnEndPack.Remove(this, &EndPackFXPlay::OnEndPack);
    _listenedTo.Reset();
}

void EndPackFXPlay::OnEndPack() {
    if (engine::ParticleEffect* particle = _particle.Get()) particle->Play();
}

void EndPackFXPlay::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
}

}  // namespace ui
