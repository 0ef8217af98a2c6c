#pragma once
// Turns the window's mouse into the game's primary pointer, one frame at a time.
//
// The window reports pixels of its picture; the game lives on the screen of the camera module
// (the picture's shape in interface reference pixels, app/run/screen_fit.hpp), so positions are
// scaled from the picture to that screen. A click that went down and up between two frames is
// still held for one frame, so the game sees every tap. A press that starts off the picture is
// not the game's: it is ignored until released.

#include <glm/vec2.hpp>

#include "platform/input/input.hpp"

namespace app {

// The mouse as the window saw it since the previous frame.
struct MouseReport {
    glm::vec2 position{0, 0};  // picture pixels, origin bottom left; may lie outside it
    bool down = false;
    bool pressed = false;   // went down since the previous frame
    bool released = false;  // went up since the previous frame
};

// A point of the picture (its pixels, origin bottom left) on the game's screen.
inline glm::vec2 PictureToScreen(glm::vec2 position, glm::ivec2 pictureSize, glm::ivec2 screen) {
    return position * glm::vec2(screen) / glm::vec2(pictureSize);
}

class PointerFeed {
public:
    // This frame's pointer for the scene, in pixels of `screen`. An empty picture (a minimised
    // window) keeps the last position.
    engine::PointerState Next(const MouseReport& mouse, glm::ivec2 pictureSize, glm::ivec2 screen);

private:
    engine::PointerState state_;
    bool pendingPress_ = false;  // a release and a press fell in one frame: press next frame
    bool ignoring_ = false;      // the press began off the picture
};

}  // namespace app
