#pragma once
// What images and text labels share: a colour, an enabled switch and whether the element takes
// input (is a target for pointer hits). A disabled graphic draws nothing and takes no input.
// The graphic's rectangle is the InterfaceRect on its object; without one it is neither drawn
// nor hit.

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"

namespace engine {

class InterfaceRect;

class InterfaceGraphic : public Component {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    explicit InterfaceGraphic(bool takesInput) : takesInput_(takesInput) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool TakesInput() const { return takesInput_; }
    void SetTakesInput(bool takes) { takesInput_ = takes; }
    // RGBA in [0, 1]; drawn multiplied by the opacity of the fade groups above.
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 c) { color_ = c; }

    InterfaceRect* GetInterfaceRect() const;
    // Active in the scene, enabled and with a rect.
    bool IsDrawn() const;
    // Drawn and taking input; fade groups are the event system's business.
    bool IsHitTarget() const { return takesInput_ && IsDrawn(); }

private:
    glm::vec4 color_{1, 1, 1, 1};
    bool enabled_ = true;
    bool takesInput_;
};

}  // namespace engine
