/*
 * Derives press and release edges by comparing each sample with the held state before overwriting
 * it.
 */
#include "platform/input/input.hpp"

namespace engine {

void Input::Sample(const PointerState& state) {
    wentDown_ = state.held && !held_;
    wentUp_ = !state.held && held_;
    held_ = state.held;
    position_ = state.position;
    touches_ = state.touches;
}

}  // namespace engine
