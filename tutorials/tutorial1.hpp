#pragma once
// First hint: shown from the start, retires some seconds after the first tap anywhere.

#include "platform/component.hpp"
#include "platform/event.hpp"

namespace tutorials {

class Tutorial1 : public engine::ComponentOf<Tutorial1> {
public:
    engine::Event<> OnEndTutorialOne;  // raised once, as the hint retires
    float _fadeOutSeconds = 2;         // from the first tap to the retirement

    void OnFrame() override;

private:
    engine::Routine FadeInSeconds(float seconds);
    bool _isStartFadeOut = false;
};

}  // namespace tutorials
