#pragma once
// A scale punch on this element; a new punch cuts the running one short so they never stack.

#include "platform/core/component.hpp"

namespace ui {

class ScalePunch : public engine::ComponentOf<ScalePunch> {
public:
    float _punchForce = 0;  // added to each scale axis at the punch's peak

    // Also bindable to a control in the scene.
    void PunchScale();
};

}  // namespace ui
