#include "tutorials/tutorial1.hpp"

#include "platform/scene.hpp"

namespace tutorials {

void Tutorial1::OnFrame() {
    // Any press counts, on the interface too.
    if (_isStartFadeOut || !GetScene().GetInput().PointerWentDown()) return;
    _isStartFadeOut = true;
    StartRoutine(FadeInSeconds(_fadeOutSeconds));
}

engine::Routine Tutorial1::FadeInSeconds(float seconds) {
    co_await engine::WaitSeconds{seconds};
    OnEndTutorialOne.Raise();
    Owner().SetActive(false);
}

}  // namespace tutorials
