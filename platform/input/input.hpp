#pragma once
// Module input (platform/input/): pointer, touches and keys of one frame, fed by the window or a
// script. May include: nothing of platform/ (it sits below the core: the scene reads it).
//
// Pointer and touch input as the game sees it for one frame. The window or a script feeds an
// InputSource; the scene samples it at the start of every frame.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};  // screen pixels, origin bottom left
};

// What the pointer device reports right now (held state and position).
struct PointerState {
    bool held = false;
    glm::vec2 position{0, 0};
    std::vector<Touch> touches;
};

class Input {
public:
    // Called once per frame with the device state; derives went-down / went-up edges.
    void Sample(const PointerState& state);

    bool PointerHeld() const { return held_; }
    bool PointerWentDown() const { return wentDown_; }
    bool PointerWentUp() const { return wentUp_; }
    glm::vec2 PointerPosition() const { return position_; }
    const std::vector<Touch>& Touches() const { return touches_; }

private:
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    glm::vec2 position_{0, 0};
    std::vector<Touch> touches_;
};

}  // namespace engine
