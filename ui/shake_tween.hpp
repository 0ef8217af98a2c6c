#pragma once
// The element shakes its position for a second each time it is shown; hiding it stops the shake
// where it is (the position is not put back).

#include "platform/core/component.hpp"

namespace ui {

class ShakeTween : public engine::ComponentOf<ShakeTween> {
public:
    void OnShown() override;
    void OnHidden() override;
};

}  // namespace ui
