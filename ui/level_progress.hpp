#pragma once
// The level's progress at a glance: a bar that fills as packs fall, with a mark at the end of
// each pack's stretch; the last mark shows a boss when the level ends with one.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/interface_image.hpp"

namespace ui {

class LevelProgress : public engine::ComponentOf<LevelProgress> {
public:
    engine::Ref<engine::InterfaceImage> _fill;  // cut from the left by the share cleared
    // One per pack of the longest level, laid along the bar; those past the level's packs hide.
    std::vector<engine::Ref<engine::InterfaceImage>> _marks;
    engine::Ref<engine::InterfaceImage> _bossMark;  // stands in for the last mark before a boss
    glm::vec4 _markColor{1, 1, 1, 1};
    glm::vec4 _reachedColor{1, 1, 1, 1};

    // `cleared` of `packs` packs have fallen; `bossLast`: the level's last pack has a boss.
    void Paint(int cleared, int packs, bool bossLast);

    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace ui
