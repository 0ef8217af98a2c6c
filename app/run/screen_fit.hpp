#pragma once
// The window's and the page's screen, fitted each frame before input is read: the game's screen
// takes the framebuffer's shape (platform/interface/screen_layout.hpp), so a tall phone, a
// desktop window or a phone turned on its side is filled edge to edge.
//
// The interface's smallest text is kSmallestFontSize reference pixels (the "1 lvl" and
// "+1 warrior" labels); on a wide screen a reference pixel never takes less than what keeps that
// text at kMinTextCss CSS pixels. A portrait screen keeps the designed sizes: its width decides.

#include <glm/vec2.hpp>

#include "platform/interface/screen_layout.hpp"

namespace engine {
class Scene;
}

namespace app {

inline constexpr float kSmallestFontSize = 30;
inline constexpr float kMinTextCss = 11;

// Fits the screen of `scene` to a framebuffer of `framebuffer` pixels, `pixelRatio` of them a
// CSS pixel (window unit), inside the safe area `insets` (CSS pixels).
engine::ScreenLayout FitScreen(engine::Scene& scene, glm::ivec2 framebuffer, float pixelRatio,
                               const engine::SafeInsets& insets = {});

}  // namespace app
