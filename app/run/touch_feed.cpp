/*
 * Picks one source for the pointer each frame, the primary finger if there is one and otherwise
 * the mouse, and passes its report to the single PointerFeed. The touches are then listed from the
 * fingers alone. The primary finger's id and last position are kept between calls, so Next has to
 * be called once a frame.
 */
#include "app/run/touch_feed.hpp"

#include <algorithm>

namespace app {

engine::PointerState TouchFeed::Next(const std::vector<FingerReport>& fingers,
                                     const MouseReport& mouse, glm::ivec2 pictureSize,
                                     glm::ivec2 screen) {
    auto find = [&](int id) {
        return std::find_if(fingers.begin(), fingers.end(),
                            [id](const FingerReport& f) { return f.id == id; });
    };
    if (!primaryFinger_) {
        // A finger already held when the primary lifted does not take over mid-gesture.
        auto first = std::find_if(fingers.begin(), fingers.end(),
                                  [](const FingerReport& f) { return f.report.pressed; });
        if (first != fingers.end()) primaryFinger_ = first->id;
    }
    MouseReport report = mouse;
    if (primaryFinger_) {
        auto it = find(*primaryFinger_);
        if (it != fingers.end()) {
            report = it->report;
        } else {
            // Gone without a word (the backend dropped it): lifted where it was last seen.
            report = {lastPosition_, false, false, true};
        }
        lastPosition_ = report.position;
        // Cleared only after its report was chosen, so the lift still goes out in this frame; the
        // mouse or a newly pressed finger can lead from the next.
        if (!report.down) primaryFinger_.reset();
    }
    engine::PointerState state = primary_.Next(report, pictureSize, screen);

    state.touches.clear();
    // A picture without area gives no scale for the positions, so no touch is listed.
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return state;
    for (const FingerReport& f : fingers) {
        if (f.report.down || f.report.pressed)
            state.touches.push_back(
                {f.id, PictureToScreen(f.report.position, pictureSize, screen)});
    }
    return state;
}

}  // namespace app
