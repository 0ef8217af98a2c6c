#pragma once
// On-screen joystick: the base appears where a hold begins, the knob follows the pointer within
// a square of half-size _maxValue. Nothing in the game reads Axis yet; it is there for any
// consumer.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/interface/interface_rect.hpp"

namespace utils {

class JoyMovement : public engine::ComponentOf<JoyMovement> {
public:
    engine::Ref<engine::InterfaceRect> _joystick;  // the base; shown while held
    engine::Ref<engine::InterfaceRect> _center;    // the knob, a child of the base
    float _maxValue{};                             // in the base's local units

    // Knob offset in the base's local units, each component within ±_maxValue; zero while idle.
    static glm::vec2 Axis;
    // When false the joystick ignores the pointer, stays hidden and reports zero.
    static bool CanMove;

    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override {
        _joystick.Remap(map);
        _center.Remap(map);
    }

private:
    std::optional<glm::vec3> _startPosition;  // screen point where the current hold began
};

}  // namespace utils
