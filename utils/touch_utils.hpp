#pragma once
// The held primary pointer as a touch record.

#include <optional>

#include "platform/input/input.hpp"

namespace utils {

class TouchUtils {
public:
    // The primary pointer while it is held (position set, every other field zero); none
    // otherwise. The touch list is not consulted.
    static std::optional<engine::Touch> GetLastTouch();
};

}  // namespace utils
