#include "platform/interface/screen_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/render/camera.hpp"

namespace engine {

ScreenLayout ScreenLayout::Fit(glm::ivec2 framebuffer, float pixelRatio, const SafeInsets& insets,
                               float minUnitCss) {
    ScreenLayout layout;
    const glm::vec2 reference(Camera::kReferenceScreen);
    if (framebuffer.x < 1 || framebuffer.y < 1 || !(pixelRatio > 0)) return layout;
    const glm::vec2 frame(framebuffer);
    // Insets that leave less than a pixel are ignored rather than folding the column inside out.
    auto side = [&](float inset) { return std::isfinite(inset) ? std::max(inset, 0.0f) : 0.0f; };
    glm::vec2 low{side(insets.left) * pixelRatio, side(insets.bottom) * pixelRatio};
    glm::vec2 high{side(insets.right) * pixelRatio, side(insets.top) * pixelRatio};
    if (low.x + high.x > frame.x - 1) low.x = high.x = 0;
    if (low.y + high.y > frame.y - 1) low.y = high.y = 0;
    const glm::vec2 safe = frame - low - high;

    float unit = 0;
    if (safe.x * reference.y <= safe.y * reference.x) {
        unit = safe.x / reference.x;  // as tall as the reference or taller: width decides
    } else {
        unit = safe.y / reference.y;  // wider: height decides, unless that makes text too small
        unit = std::max(unit, minUnitCss * pixelRatio);
        unit = std::min(unit, safe.x / reference.x);  // the column always fits across
    }
    layout.pixelsPerUnit = unit;
    layout.screen = glm::max(glm::ivec2(glm::round(frame / unit)), glm::ivec2(1));

    const glm::vec2 area = safe / unit;
    const float column = std::min(area.x, reference.x);
    // A column shortened for its text would cover the crowd in the middle of the world: it
    // stands at the right edge instead, under the thumb of a phone held on its side.
    const bool shortened = area.y < reference.y - 0.5f;
    const float spare = area.x - column;
    const glm::vec2 origin{low.x / unit + (shortened ? spare : spare * 0.5f), low.y / unit};
    layout.interfaceArea = Rect::FromPositionSize(origin, {column, area.y});
    return layout;
}

void ScreenLayout::Apply(Scene& scene) const {
    scene.GetScreen().SetSize(screen.x, screen.y);
    Canvas::SetInterfaceArea(scene, interfaceArea);
}

}  // namespace engine
