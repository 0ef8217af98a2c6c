#include "tutorials/tutorial2.hpp"

namespace tutorials {

void Tutorial2::OnFirstActive() {
    if (Tutorial1* one = _tutorialOne.Get())
        one->OnEndTutorialOne.Add(this, &Tutorial2::OnEndTutorialOne);
    if (game::GameManager* gm = _gameManager.Get())
        gm->OnFightStart.Add(this, &Tutorial2::OnFightStart);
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
