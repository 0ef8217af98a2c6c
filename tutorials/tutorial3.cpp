/*
 * Waits for the hub's full-crowd signal to show a finger, and switches its own object off at a
 * merge. It listens only between OnShown and OnHidden, which must stay mirror images so that
 * showing it again adds no second subscription.
 */
#include "tutorials/tutorial3.hpp"

namespace tutorials {

void Tutorial3::OnShown() {
    if (ui::GameUI* hub = _gameUI.Get()) hub->OnMaxUnitCount.Add(this, &Tutorial3::OnMaxUnitCount);
    if (game::GameManager* gm = _gameManager.Get()) gm->OnMerge.Add(this, &Tutorial3::OnMerge);
}

void Tutorial3::OnHidden() {
    if (ui::GameUI* hub = _gameUI.Get())
        hub->OnMaxUnitCount.Remove(this, &Tutorial3::OnMaxUnitCount);
    if (game::GameManager* gm = _gameManager.Get()) gm->OnMerge.Remove(this, &Tutorial3::OnMerge);
}

void Tutorial3::OnMaxUnitCount() {
    // On the first level only the first signal shows the finger; later levels every one.
    const game::GameManager* gm = _gameManager.Get();
    // Without a manager the level is unknown, and every signal shows the finger.
    if (_isShowed && gm && gm->CurrentLevelIndex() < 1) return;
    _isShowed = true;
    if (engine::SceneObject* finger = _finger.Get()) finger->SetActive(true);
}

void Tutorial3::OnMerge() {
    Owner().SetActive(false);
}

void Tutorial3::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
    _gameUI.Remap(map);
    _finger.Remap(map);
}

}  // namespace tutorials
