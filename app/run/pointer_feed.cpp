#include "app/run/pointer_feed.hpp"

namespace app {

engine::PointerState PointerFeed::Next(const MouseReport& mouse, glm::ivec2 pictureSize,
                                       glm::ivec2 screen) {
    const bool pictured = pictureSize.x > 0 && pictureSize.y > 0;
    if (pictured) {
        state_.position = PictureToScreen(mouse.position, pictureSize, screen);
    }
    const bool inside = pictured && mouse.position.x >= 0 && mouse.position.y >= 0 &&
                        mouse.position.x < static_cast<float>(pictureSize.x) &&
                        mouse.position.y < static_cast<float>(pictureSize.y);

    const bool wasHeld = state_.held;
    if (pendingPress_) {
        pendingPress_ = false;
        state_.held = true;
    } else if (mouse.pressed && mouse.released && wasHeld) {
        // Up and down again (or down and up again) since the last frame: show the release now
        // and the new press next frame, or the game would see neither.
        state_.held = false;
        pendingPress_ = inside;
        ignoring_ = !inside;
    } else if (mouse.pressed) {
        if (!inside) ignoring_ = true;
        // A click inside one frame is held for that frame and released at the next.
        state_.held = !ignoring_;
    } else {
        state_.held = mouse.down && !ignoring_;
    }
    if (!mouse.down) ignoring_ = false;
    return state_;
}

}  // namespace app
