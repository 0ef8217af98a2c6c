#pragma once
// First hint: shown from the start, retires some seconds after the first tap anywhere.

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/routine.hpp"

namespace tutorials {

class Tutorial1 : public engine::ComponentOf<Tutorial1> {
public:
    engine::Event<> OnEndTutorialOne;  // raised once, as the hint retires
    float _fadeOutSeconds{};           // from the first tap to the retirement

    // The hint has retired (it has raised OnEndTutorialOne).
    bool HasEnded() const { return _hasEnded; }

    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine FadeInSeconds(float seconds);
    bool _isStartFadeOut = false;
    bool _hasEnded = false;
    engine::RoutineHandle _fadeOut;
};

}  // namespace tutorials
