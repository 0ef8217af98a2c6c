#pragma once
// A frame-rate overlay in the corner of the screen, drawn with immediate-mode labels: the
// measured frames per second (refreshed ten times a second of game time) and the target rate,
// which it sets to 60 when it first runs.

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace ui {

class FpsCounter : public engine::ComponentOf<FpsCounter> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float FONT_SIZE = 72;  // screen pixels

    bool _showCounter = true;  // scene value: measure and draw; once cleared, measuring ends
    float _count = 0;          // the last measured frames per second

    // Nearest whole number, halves to the even one: 59.5 and 60.5 both give 60.
    static long long RoundHalfEven(float value);
    // "FPS: " and the rounded count.
    static std::string CountText(float count);

    void OnFirstActive() override;
    void OnInterfaceDraw() override;

private:
    engine::Routine Measure();
};

}  // namespace ui
