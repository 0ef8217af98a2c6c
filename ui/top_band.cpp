/*
 * Lowers a popup so that it ends its rise no higher than the lowest live element of the band.
 */
#include "ui/top_band.hpp"

#include <algorithm>

#include <glm/vec3.hpp>

#include "platform/core/transform.hpp"

namespace ui {

std::optional<float> TopBand::Floor() const {
    std::optional<float> floor;
    for (const engine::Ref<engine::InterfaceRect>& ref : rects_)
        if (const engine::InterfaceRect* rect = ref.Get()) {
            const float bottom = rect->ScreenRect().min.y;
            floor = floor ? std::min(*floor, bottom) : bottom;
        }
    return floor;
}

void TopBand::KeepBelow(engine::InterfaceRect& popup, float rise, float peakScale) const {
    const std::optional<float> floor = Floor();
    if (!floor) return;
    engine::Transform& transform = popup.GetTransform();
    glm::vec3 pivot = transform.Position();
    // Growth about the pivot stretches the pivot-to-top distance: pivot 900, top 920, rise 100 and
    // scale 1.5 reach 900 + 100 + 30 = 1030, so a floor of 1000 lowers the pivot by 30.
    const float highest = pivot.y + rise + peakScale * (popup.ScreenRect().max.y - pivot.y);
    if (highest <= *floor) return;
    pivot.y -= highest - *floor;
    transform.SetPosition(pivot);
}

void TopBand::Remap(const engine::CloneMap& map) {
    for (engine::Ref<engine::InterfaceRect>& ref : rects_) ref.Remap(map);
}

}  // namespace ui
