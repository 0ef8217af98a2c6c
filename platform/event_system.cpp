/*
 * Takes input without acting on it and reports every pointer as off the interface.
 */
#include "platform/event_system.hpp"

namespace engine {

void EventSystem::ProcessInput(const Input&) {
    (void)scene_;
}
bool EventSystem::IsPointerOverInterface(int) const {
    return false;
}

}  // namespace engine
