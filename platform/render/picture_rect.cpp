/*
 * Fits a 9:16 picture into a framebuffer and maps cursor positions into its pixels.
 */
#include "platform/render/picture_rect.hpp"

#include <algorithm>

namespace engine {

PictureRect PictureRect::Fit(int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0) return {};
    // Integer products avoid rounding a 540x960 framebuffer to 539 columns.
    int width = framebufferWidth;
    // Full width is tried first: 1920x1080 would need a height of 3413, so the height is capped at
    // 1080, the width becomes 607 and x is 656.
    int height = framebufferWidth * kAspectHeight / kAspectWidth;
    if (height > framebufferHeight) {
        height = framebufferHeight;
        width = framebufferHeight * kAspectWidth / kAspectHeight;
    }
    // A 5x1 framebuffer gives a width of 9 / 16 = 0, raised here to 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(framebufferWidth - width) / 2, (framebufferHeight - height) / 2, width, height};
}

glm::vec2 PictureRect::FromCursor(glm::dvec2 cursor, glm::ivec2 windowSize,
                                  glm::ivec2 framebufferSize) const {
    // Avoids dividing by zero below; the result lies outside the picture.
    if (windowSize.x <= 0 || windowSize.y <= 0) return {-1.0f, -1.0f};
    const glm::dvec2 scale = glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
    const double pixelX = cursor.x * scale.x;
    const double pixelY = static_cast<double>(framebufferSize.y) - cursor.y * scale.y;
    return {static_cast<float>(pixelX - x), static_cast<float>(pixelY - y)};
}

}  // namespace engine
