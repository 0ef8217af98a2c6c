#pragma once
// Whether a press would land on the interface rather than on the play field.

namespace utils {

class CanvasUtils {
public:
    // True when the mouse pointer, or any current touch, is over an interface element that takes
    // input. False when no scene is running.
    static bool IsPointerOverUI();
};

}  // namespace utils
