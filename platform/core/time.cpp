#include "platform/core/time.hpp"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float rawDt) {
    unscaledDeltaTime_ = std::clamp(rawDt, 0.0f, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    now_ += deltaTime_;
    ++frame_;
    physicsDebt_ += deltaTime_;
}

int Time::TakePhysicsSteps() {
    if (physicsStep_ <= 0) return 0;
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    const double step = physicsStep_;
    int steps = 0;
    while (physicsDebt_ + 1e-7 >= step) {
        physicsDebt_ -= step;
        ++steps;
    }
    return steps;
}

}  // namespace engine
