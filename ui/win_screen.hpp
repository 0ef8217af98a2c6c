#pragma once
// The win window's entrance: each time it is shown, its chosen elements punch their scale.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "ui/scale_punch.hpp"

namespace ui {

class WinScreen : public engine::ComponentOf<WinScreen> {
public:
    std::vector<engine::Ref<ScalePunch>>
        _scalePunch;  // punched in this order; entries may be absent

    void OnShown() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace ui
