#pragma once
// The strip along the top of the screen that the level label, the packs line, the cash and rate
// counters and the mute control hold. Popups that follow a world point (a kill's profit text, a
// critical hit's number) are kept under its lowest edge: a fight far up the track would
// otherwise stack them over what the strip says.

#include <optional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/interface/interface_rect.hpp"

namespace ui {

class TopBand {
public:
    void Add(engine::InterfaceRect& rect) { rects_.emplace_back(&rect); }

    // The lowest bottom edge of the band's live elements, screen pixels (origin bottom left);
    // absent when none is live.
    std::optional<float> Floor() const;

    // Moves `popup` straight down as far as needed for its top edge to stay under the floor
    // while it rises `rise` screen pixels and grows about its pivot to `peakScale` times its
    // size now. Measured as the popup stands, so call it at the scale it grows from.
    void KeepBelow(engine::InterfaceRect& popup, float rise, float peakScale = 1) const;

    void Remap(const engine::CloneMap& map);

private:
    std::vector<engine::Ref<engine::InterfaceRect>> rects_;  // entries may die
};

}  // namespace ui
