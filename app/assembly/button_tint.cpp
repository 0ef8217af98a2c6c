/*
 * Copies the button's interactable state into the image's colour, and leaves the colour alone
 * while either reference is empty.
 */
#include "app/assembly/button_tint.hpp"

namespace app {

void ButtonTint::Apply() {
    engine::Button* b = button.Get();
    engine::InterfaceImage* i = image.Get();
    if (b && i) i->SetColor(b->Interactable() ? usable : unusable);
}

void ButtonTint::RemapRefs(const engine::CloneMap& map) {
    button.Remap(map);
    image.Remap(map);
}

}  // namespace app
