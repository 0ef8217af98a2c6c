#pragma once
// Shows whether a control can be used: its image takes one colour while the button is
// interactable and another while it is not. The game only switches the interactable flag.

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/interface_image.hpp"

namespace app {

class ButtonTint : public engine::ComponentOf<ButtonTint> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::InterfaceImage> image;
    glm::vec4 usable{1, 1, 1, 1};
    glm::vec4 unusable{0.5f, 0.5f, 0.5f, 1};

    // Also before the first frame: the start is drawn before any frame has run.
    void OnFirstActive() override { Apply(); }
    void OnFrame() override { Apply(); }
    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Apply();
};

}  // namespace app
