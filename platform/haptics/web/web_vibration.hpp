#pragma once
// The page's haptics: the browser's navigator.vibrate, where it has one. Nothing happens in a
// browser without it, nor before the page's first touch (browsers refuse a vibration until
// then, and say so on the console).

#include "platform/haptics/haptics.hpp"

namespace engine {

class WebVibration final : public HapticsBackend {
public:
    void Pulse(int milliseconds) override;
};

}  // namespace engine
