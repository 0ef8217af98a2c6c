#pragma once
// How the game's screen fits a framebuffer of any shape, with nothing left for bars.
//
// The game's screen (the camera's and the canvases') takes the framebuffer's shape, measured in
// reference pixels: on a screen as tall as 9:16 or taller, one reference pixel is a 1080th of
// the width, so the interface keeps its designed sizes and the height grows; on a wider one, a
// 1920th of the height, so the whole world still fills the width. The interface lays out in a
// column of it, inside the safe area (clear of a notch, a rounded corner or a home bar) and at
// most 1080 reference pixels wide. On a short wide screen (a phone on its side) a reference
// pixel is kept from shrinking below a given size, so text stays readable: the column is then
// shorter than 1920, and stands at the right edge, leaving the middle of the world in view.

#include <glm/vec2.hpp>

#include "platform/interface/rect.hpp"
#include "platform/render/safe_insets.hpp"

namespace engine {

class Scene;

struct ScreenLayout {
    glm::ivec2 screen{1080, 1920};             // the game's screen, reference pixels
    Rect interfaceArea{{0, 0}, {1080, 1920}};  // where canvases lay out, in screen units
    float pixelsPerUnit = 1;                   // framebuffer pixels a reference pixel

    // `pixelRatio`: framebuffer pixels a CSS pixel. `minUnitCss`: the least CSS pixels a
    // reference pixel may take on a screen wider than 9:16 (0: no floor). An empty framebuffer
    // gives the reference screen.
    static ScreenLayout Fit(glm::ivec2 framebuffer, float pixelRatio, const SafeInsets& insets,
                            float minUnitCss);

    // Gives the scene its screen and its canvases their area.
    void Apply(Scene& scene) const;
};

}  // namespace engine
