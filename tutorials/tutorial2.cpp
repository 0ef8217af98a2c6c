#include "tutorials/tutorial2.hpp"

namespace tutorials {

// Every time it is shown, since every hide unsubscribes.
void Tutorial2::OnShown() {
    if (game::GameManager* gm = _gameManager.Get())
        gm->OnFightStart.Add(this, &Tutorial2::OnFightStart);
    if (_isShowed) return;
    Tutorial1* one = _tutorialOne.Get();
    if (!one) return;
    // The first hint counts down while the main screen is hidden too, so it may have retired
    // while this one was not listening.
    if (one->HasEnded()) {
        OnEndTutorialOne();
    } else {
        one->OnEndTutorialOne.Add(this, &Tutorial2::OnEndTutorialOne);
    }
}

void Tutorial2::OnHidden() {
    if (Tutorial1* one = _tutorialOne.Get())
        one->OnEndTutorialOne.Remove(this, &Tutorial2::OnEndTutorialOne);
    if (game::GameManager* gm = _gameManager.Get())
        gm->OnFightStart.Remove(this, &Tutorial2::OnFightStart);
}

void Tutorial2::OnEndTutorialOne() {
    if (Tutorial1* one = _tutorialOne.Get())
        one->OnEndTutorialOne.Remove(this, &Tutorial2::OnEndTutorialOne);
    _isShowed = true;
    if (engine::SceneObject* finger = _finger.Get()) finger->SetActive(true);
}

void Tutorial2::OnFightStart() {
    // Fight starts before the finger has shown are ignored.
    if (!_isShowed) return;
    _isShowed = false;
    Owner().SetActive(false);
}

void Tutorial2::RemapRefs(const engine::CloneMap& map) {
    _gameManager.Remap(map);
    _tutorialOne.Remap(map);
    _finger.Remap(map);
}

}  // namespace tutorials
