#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A mouse button or a finger as a window backend saw it since its previous poll. Position is in
// pixels of the picture, origin bottom-left, and may lie outside it (a drag beyond the window).
struct WindowPointer {
    glm::vec2 position{0.0f};
    bool down = false;
    bool pressed = false;   // went down since the previous poll
    bool released = false;  // went up since the previous poll (both may be set for a tap)
};

}  // namespace engine
