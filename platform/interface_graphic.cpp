/*
 * A graphic borrows the rect on its own object, looked up on each call, and is not drawn without
 * one.
 */
#include "platform/interface_graphic.hpp"

#include "platform/interface_rect.hpp"

namespace engine {

InterfaceRect* InterfaceGraphic::GetInterfaceRect() const {
    return GetComponent<InterfaceRect>();
}

bool InterfaceGraphic::IsDrawn() const {
    return enabled_ && IsActive() && GetInterfaceRect() != nullptr;
}

}  // namespace engine
