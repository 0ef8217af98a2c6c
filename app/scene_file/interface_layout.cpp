/*
 * Computes where the interface's elements lie on the reference screen and what room they leave.
 * Place turns anchored rectangles into absolute ones; the constructor places the controls first,
 * then the counters that may sit on them. From the collected rectangles it narrows the fight band
 * and searches for a field point clear of the main elements.
 */
#include "app/scene_file/interface_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "app/scene_file/scene_schema.hpp"

namespace app {

// Anchors are fractions of the parent, and size is added to the span between them. On a parent
// 1080 wide, anchors 0 and 1 with size -40, pivot 0.5 and position 0 give 20 to 1060; both anchors
// at 0.5 with size 200 give 440 to 640.
LayoutRect Place(const LayoutRect& parent, const RectData& rect) {
    const glm::vec2 parentSize = parent.max - parent.min;
    const glm::vec2 aMin = parent.min + parentSize * rect.anchorMin;
    const glm::vec2 aMax = parent.min + parentSize * rect.anchorMax;
    const glm::vec2 size = (aMax - aMin) + rect.size;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * rect.pivot + rect.position;
    const glm::vec2 min = pivotAt - size * rect.pivot;
    return {min, min + size};
}

InterfaceLayout::InterfaceLayout(const InterfaceData& data) {
    // The canvas matches the reference size to the screen; headless, the screen is the
    // reference size, so reference pixels are screen pixels.
    screen_ = {{0, 0}, data.referenceSize};
    const ControlId mainControls[] = {ControlId::Fight, ControlId::Merge,
                                      ControlId::UpgradeMaxWarriors, ControlId::UpgradeIncome};
    for (int i = 0; i < kControlCount; ++i) controls_[i] = Place(screen_, data.controls[i].rect);
    for (ControlId id : mainControls) mainElements_.push_back(Control(id));
    for (const CounterData& counter : data.counters) {
        LayoutRect parent = screen_;
        // A counter whose parent matches no control key stays placed against the whole screen.
        for (int i = 0; i < kControlCount; ++i)
            if (counter.parent == ControlKey(static_cast<ControlId>(i))) parent = controls_[i];
        mainElements_.push_back(Place(parent, counter.rect));
    }
    mainElements_.push_back(Place(screen_, data.levelLabel.rect));
    mainElements_.push_back(Place(screen_, data.bucksIcon.rect));
    mainElements_.push_back(Place(screen_, data.levelProgress.bar.rect));

    fightBand_ = screen_;
    // Each element cuts the band from the half its centre lies in: on a screen 1920 high, one
    // spanning y 1700 to 1800 lowers max.y to 1700. An exact middle counts as the greater-y half.
    auto bound = [this](const LayoutRect& r) {
        if (r.Center().y >= screen_.Center().y) {
            fightBand_.max.y = std::min(fightBand_.max.y, r.min.y);
        } else {
            fightBand_.min.y = std::max(fightBand_.min.y, r.max.y);
        }
    };
    for (const LayoutRect& r : mainElements_) bound(r);
    bound(Control(ControlId::Mute));

    auto free = [this](glm::vec2 p) {
        if (!screen_.Contains(p)) return false;
        for (const LayoutRect& r : mainElements_) {
            // A margin keeps a tap clear of an element's border.
            LayoutRect grown{r.min - glm::vec2(8), r.max + glm::vec2(8)};
            if (grown.Contains(p)) return false;
        }
        return true;
    };
    // Rings of growing radius around the middle of the screen, 20 px apart.
    const glm::vec2 middle = screen_.Center();
    fieldPoint_ = middle;
    const float reach = std::max(screen_.max.x, screen_.max.y);
    for (float radius = 0; radius <= reach; radius += 20) {
        // Points lie at most about 20 px apart along the ring: radius 20 gives 7, radius 100 gives
        // 32. Radius 0 would give none, so the middle is tried once explicitly.
        const int steps = radius == 0 ? 1 : static_cast<int>(std::ceil(radius * 6.2832f / 20));
        for (int s = 0; s < steps; ++s) {
            const float angle = 6.2832f * static_cast<float>(s) / static_cast<float>(steps);
            // Rounded before the test, so the point checked is exactly the one stored.
            const glm::vec2 p =
                glm::round(middle + radius * glm::vec2(std::cos(angle), std::sin(angle)));
            if (free(p)) {
                fieldPoint_ = p;
                hasFieldPoint_ = true;
                // The first hit is on the smallest ring that has one. If no ring has any,
                // fieldPoint_ keeps the middle and hasFieldPoint_ is not set.
                return;
            }
        }
    }
}

}  // namespace app
