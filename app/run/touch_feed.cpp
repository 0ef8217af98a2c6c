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
        const int id = *primaryFinger_;
        auto it = find(id);
        if (it != fingers.end()) {
            report = it->report;
        } else if (takeover_) {
            // Tapped and gone in the frame it took over: still down for one frame.
            report = {takeover_->position, false, true, true};
        } else {
            // Gone without a word (the backend dropped it): lifted where it was last seen.
            report = {lastPosition_, false, false, true};
        }
        if (takeover_) report.pressed = true;
        takeover_.reset();
        lastPosition_ = report.position;
        if (!report.down) {
            primaryFinger_.reset();
            // A finger that went down as the primary lifted is a new press, not one held
            // mid-gesture: the pointer shows this frame's release, then that finger's press.
            auto next = std::find_if(fingers.begin(), fingers.end(), [id](const FingerReport& f) {
                return f.report.pressed && f.id != id;
            });
            if (next != fingers.end()) {
                primaryFinger_ = next->id;
                takeover_ = next->report;
            }
        }
    }
    engine::PointerState state = primary_.Next(report, pictureSize, screen);

    state.touches.clear();
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return state;
    for (const FingerReport& f : fingers) {
        if (f.report.down || f.report.pressed)
            state.touches.push_back(
                {f.id, PictureToScreen(f.report.position, pictureSize, screen)});
    }
    return state;
}

}  // namespace app
