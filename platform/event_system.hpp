#pragma once
// Interface event system (placeholder interface; the interface toolkit replaces this file).

namespace engine {

class Input;
class Scene;

class EventSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(&scene) {}
    // Turns this frame's presses and releases into clicks on interface buttons.
    void ProcessInput(const Input& input);
    // Whether the mouse pointer (-1) or the touch with that finger id is over an element that
    // takes input.
    bool IsPointerOverInterface(int pointerId = -1) const;

private:
    Scene* scene_;
};

}  // namespace engine
