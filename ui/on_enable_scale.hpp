#pragma once
// The element grows from nothing to its full size each time it is shown (0.4 s, game time).

#include "platform/core/component.hpp"

namespace ui {

class OnEnableScale : public engine::ComponentOf<OnEnableScale> {
public:
    void OnShown() override;
};

}  // namespace ui
