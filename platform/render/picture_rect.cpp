/*
 * Takes the whole framebuffer as the picture and maps window cursor positions into its pixels.
 */
#include "platform/render/picture_rect.hpp"

namespace engine {

PictureRect PictureRect::Fit(int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0) return {};
    return {0, 0, framebufferWidth, framebufferHeight};
}

glm::vec2 PictureRect::FromCursor(glm::dvec2 cursor, glm::ivec2 windowSize,
                                  glm::ivec2 framebufferSize) const {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {-1.0f, -1.0f};
    const glm::dvec2 scale = glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
    const double pixelX = cursor.x * scale.x;
    // Flips y to count upwards: with a window 600 units high and a framebuffer of 1200 pixels,
    // cursor y 100 gives 1200 - 200 = 1000.
    const double pixelY = static_cast<double>(framebufferSize.y) - cursor.y * scale.y;
    return {static_cast<float>(pixelX - x), static_cast<float>(pixelY - y)};
}

}  // namespace engine
