#pragma once
// A continuous turn about the element's own z axis (a ray burst behind a reward, say): shown and
// turning between Play and Stop, hidden and still otherwise.

#include "ui/abstract_animation_gui.hpp"

namespace ui {

class RotateAnimationGUI : public engine::ComponentOf<RotateAnimationGUI, AbstractAnimationGUI> {
public:
    float _speed = 0;  // scene value: degrees per second of game time

    // Shows the element and turns it on from its current angle.
    void Play() override;
    // Hides the element at once; the angle is kept for the next Play.
    void Stop() override;

    bool IsPlaying() const { return _play; }

    void OnFrame() override;

private:
    bool _play = false;  // still until played, whatever the scene shows
};

}  // namespace ui
