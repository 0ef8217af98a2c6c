#pragma once
// Where the scene's interface elements lie on the reference screen, worked out from the scene
// data alone (the same anchor model as the interface toolkit: anchors blended by the pivot,
// plus the anchored position). The runner uses it to find a control's centre and a free point
// of the play field.

#include <vector>

#include <glm/vec2.hpp>

#include "app/scene_file/scene_data.hpp"

namespace app {

struct LayoutRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The rectangle of `rect` inside `parent`, in the parent's space.
LayoutRect Place(const LayoutRect& parent, const RectData& rect);

class InterfaceLayout {
public:
    explicit InterfaceLayout(const InterfaceData& data);

    const LayoutRect& Screen() const { return screen_; }
    const LayoutRect& Control(ControlId id) const { return controls_[static_cast<int>(id)]; }
    // A point of the main screen that no element covers, the free one nearest the middle of
    // the screen; false when elements cover the whole screen.
    bool HasFieldPoint() const { return hasFieldPoint_; }
    glm::vec2 FieldPoint() const { return fieldPoint_; }
    // The part of the screen a fight should stay in: under the lowest of the main screen's
    // elements in its upper half (labels, counters, the mute control) and over the highest in
    // its lower half (the controls and their texts). Empty (min above max) when they overlap.
    const LayoutRect& FightBand() const { return fightBand_; }

private:
    LayoutRect screen_;
    LayoutRect controls_[kControlCount];
    std::vector<LayoutRect> mainElements_;
    LayoutRect fightBand_;
    glm::vec2 fieldPoint_{0, 0};
    bool hasFieldPoint_ = false;
};

}  // namespace app
