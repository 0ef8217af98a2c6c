/*
 * Adds a small z turn to the current rotation each frame while playing.
 */
#include "ui/rotate_animation_gui.hpp"

#include "platform/core/scene.hpp"

namespace ui {

void RotateAnimationGUI::Play() {
    Owner().SetActive(true);
    _play = true;
}

void RotateAnimationGUI::Stop() {
    Owner().SetActive(false);
    _play = false;
}

void RotateAnimationGUI::OnFrame() {
    if (!_play) return;
    engine::Transform& transform = GetTransform();
    // Scaled by the frame time: 90 degrees a second adds 1.8 in a 0.02 s frame.
    const float degrees = _speed * GetScene().GetTime().DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Transform::EulerToQuat({0, 0, degrees}));
}

}  // namespace ui
