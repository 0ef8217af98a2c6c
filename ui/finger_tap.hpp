#pragma once
// A tapping finger: the element tips to (-35, 0, 0) degrees over half a second and starts over,
// for as long as it lives.

#include "platform/component.hpp"

namespace ui {

class FingerTap : public engine::ComponentOf<FingerTap> {
public:
    void OnFirstActive() override;
    void OnDestroyed() override;
};

}  // namespace ui
