#include "app/run/screen_fit.hpp"

namespace app {

engine::ScreenLayout FitScreen(engine::Scene& scene, glm::ivec2 framebuffer, float pixelRatio,
                               const engine::SafeInsets& insets) {
    const engine::ScreenLayout layout =
        engine::ScreenLayout::Fit(framebuffer, pixelRatio, insets, kMinTextCss / kSmallestFontSize);
    // A minimised window keeps the screen it had.
    if (framebuffer.x > 0 && framebuffer.y > 0) layout.Apply(scene);
    return layout;
}

}  // namespace app
