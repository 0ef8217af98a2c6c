#include "ui/fps_counter.hpp"

#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/immediate_gui.hpp"

namespace ui {

long long FpsCounter::RoundHalfEven(float value) {
    // Worked out by hand rather than through the floating-point rounding mode, which is
    // process-wide state.
    const double v = value;
    const double floor = std::floor(v);
    const double rest = v - floor;
    long long whole = static_cast<long long>(floor);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

std::string FpsCounter::CountText(float count) {
    if (!std::isfinite(count)) return "FPS: -";
    return "FPS: " + std::to_string(RoundHalfEven(count));
}

void FpsCounter::OnFirstActive() {
    StartRoutine(Measure());
}

engine::Routine FpsCounter::Measure() {
    engine::Time& time = GetScene().GetTime();
    time.SetTargetFrameRate(TARGET_FRAME_RATE);
    while (_showCounter) {
        // The drawn frames' real pace where a window measures it (a scripted run's step is
        // fixed and says nothing of it); before the first frame there is nothing to measure.
        const float wall = time.WallDeltaTime();
        const float dt = wall > 0 ? wall : time.UnscaledDeltaTime();
        if (dt > 0) _count = 1.0f / dt;
        co_await engine::WaitSeconds{0.1f};
    }
}

void FpsCounter::OnInterfaceDraw() {
    if (!_showCounter) return;
    engine::ImmediateGui& gui = engine::ImmediateGui::For(GetScene());
    // Depth is drawing state of one pass, so it is set in every pass.
    gui.SetDepth(2);
    const glm::vec2 screen = engine::Canvas::ScreenSize(GetScene());
    const float width = screen.x / 4;
    const float height = screen.y / 4;
    gui.Label({5, 40, width, height}, CountText(_count), FONT_SIZE);
    gui.Label({5, 120, width, height},
              "Framerate: " + std::to_string(GetScene().GetTime().TargetFrameRate()), FONT_SIZE);
}

}  // namespace ui
