#pragma once
// The win window's entrance: each time it is shown, its chosen elements punch their scale, its
// celebrations play (turning rays, a confetti burst) and its line tells the cash the level paid.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/abstract_animation_gui.hpp"
#include "ui/scale_punch.hpp"

namespace game {
class GameManager;
}

namespace ui {

class WinScreen : public engine::ComponentOf<WinScreen> {
public:
    std::vector<engine::Ref<ScalePunch>>
        _scalePunch;  // punched in this order; entries may be absent
    // Played each time the window is shown, stopped when it is hidden; entries may be absent.
    std::vector<engine::Ref<AbstractAnimationGUI>> _celebrations;
    engine::Ref<engine::TextLabel> _earnedLine;   // may be absent
    std::string _earnedFormat;                    // {0}: the cash, in the number format
    engine::Ref<game::GameManager> _gameManager;  // whose level's earnings the line shows

    void OnShown() override;
    void OnHidden() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace ui
