#pragma once
// Removes its object a number of seconds (scaled game time) after it was first shown: the merge
// effect's copies, which nobody else removes.

#include "platform/core/component.hpp"

namespace app {

class TimedDestroy : public engine::ComponentOf<TimedDestroy> {
public:
    explicit TimedDestroy(float seconds = 1) : seconds_(seconds) {}
    float Seconds() const { return seconds_; }

    void OnFrame() override;

private:
    float seconds_;
    float elapsed_ = 0;
};

}  // namespace app
