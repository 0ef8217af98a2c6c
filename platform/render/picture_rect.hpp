#pragma once

#include <glm/glm.hpp>

namespace engine {

// The game picture inside the framebuffer: all of it, whatever its shape (the game's screen takes
// the framebuffer's aspect, so nothing is left for bars). Pixels, origin at the framebuffer's
// bottom-left.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The whole framebuffer; empty for an empty one.
    static PictureRect Fit(int framebufferWidth, int framebufferHeight);

    // Cursor in window coordinates (origin top-left, window units that may differ from pixels on
    // high-DPI screens) to pixels of this picture, origin bottom-left. Not clamped: a cursor
    // outside the window falls outside [0, width) x [0, height).
    glm::vec2 FromCursor(glm::dvec2 cursor, glm::ivec2 windowSize,
                         glm::ivec2 framebufferSize) const;

    bool operator==(const PictureRect&) const = default;
};

}  // namespace engine
