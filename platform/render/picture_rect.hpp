#pragma once

#include <glm/glm.hpp>

namespace engine {

// The game picture inside the framebuffer: always 9:16, centred, with bars on the long side.
// Pixels, origin at the framebuffer's bottom-left.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    // Largest 9:16 rect that fits the framebuffer; empty for an empty framebuffer.
    static PictureRect Fit(int framebufferWidth, int framebufferHeight);

    // Cursor in window coordinates (origin top-left, window units that may differ from pixels on
    // high-DPI screens) to pixels of this picture, origin bottom-left. Not clamped: points on the
    // bars fall outside [0, width) x [0, height).
    glm::vec2 FromCursor(glm::dvec2 cursor, glm::ivec2 windowSize,
                         glm::ivec2 framebufferSize) const;

    bool operator==(const PictureRect&) const = default;
};

}  // namespace engine
