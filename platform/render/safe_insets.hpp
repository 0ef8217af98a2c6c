#pragma once

namespace engine {

// Edges of the screen the system keeps for itself (a notch, rounded corners, a home bar), in
// CSS pixels (window units natively).
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace engine
