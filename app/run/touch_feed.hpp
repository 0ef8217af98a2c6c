#pragma once
// Turns fingers on a touch screen, and a mouse beside them, into the game's pointer, one frame at
// a time.
//
// Every finger on the screen is a touch with its id. The first finger down while no finger is
// the primary pointer becomes it, as a mouse is, until it lifts; fingers that join meanwhile
// stay touches only, so a second finger neither moves nor lifts the primary pointer. A finger
// that goes down in the very frame the primary lifts becomes the primary the frame after. While no
// finger is the primary pointer, the mouse is. Positions are scaled from the picture to the
// game's screen as PointerFeed scales the mouse's, and a finger that went down and up between
// two frames is still down for one frame.

#include <optional>
#include <vector>

#include "app/run/pointer_feed.hpp"

namespace app {

// A finger as the backend saw it since the previous frame, in the order fingers went down.
struct FingerReport {
    int id = 0;
    MouseReport report;
};

class TouchFeed {
public:
    engine::PointerState Next(const std::vector<FingerReport>& fingers, const MouseReport& mouse,
                              glm::ivec2 pictureSize, glm::ivec2 screen);

private:
    PointerFeed primary_;
    std::optional<int> primaryFinger_;
    glm::vec2 lastPosition_{0, 0};  // of the primary finger, picture pixels
    // The finger that went down in the frame the primary lifted, as it was then; its press is
    // given to the pointer the next frame. Absent otherwise.
    std::optional<MouseReport> takeover_;
};

}  // namespace app
