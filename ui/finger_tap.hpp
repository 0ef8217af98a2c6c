#pragma once
// A tapping finger: the element tips to (-35, 0, 0) degrees over half a second and starts over,
// for as long as it is shown.

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/tween.hpp"

namespace ui {

class FingerTap : public engine::ComponentOf<FingerTap> {
public:
    void OnCreate() override;
    void OnShown() override;
    void OnFrame() override;
    void OnHidden() override;
    void OnDestroyed() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void StartTapping();

    engine::Tween _tap;
    glm::quat _rest{1, 0, 0, 0};  // the rotation the tip starts from
};

}  // namespace ui
