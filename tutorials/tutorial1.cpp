#include "tutorials/tutorial1.hpp"

#include "platform/core/scene.hpp"

namespace tutorials {

void Tutorial1::OnFrame() {
    // Any press counts, on the interface too.
    if (_isStartFadeOut || !GetScene().GetInput().PointerWentDown()) return;
    _isStartFadeOut = true;
    // The countdown belongs to the hint's scene object, not to this component: a hidden
    // component's routines stop, and the main screen hides at a loss or a win, which would
    // leave the hint up for the rest of the run.
    _fadeOut = GetScene().Routines().Start(Owner(), FadeInSeconds(_fadeOutSeconds));
}

void Tutorial1::OnDestroyed() {
    _fadeOut.Stop();  // its body refers to this component
}

engine::Routine Tutorial1::FadeInSeconds(float seconds) {
    co_await engine::WaitSeconds{seconds};
    _hasEnded = true;
    OnEndTutorialOne.Raise();
    Owner().SetActive(false);
}

}  // namespace tutorials
