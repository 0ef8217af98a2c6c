/*
 * Looks up a graphic's rect on its own object at each call and bases the drawn test on it.
 */
#include "platform/interface/interface_graphic.hpp"

#include "platform/interface/interface_part.hpp"

namespace engine {

InterfaceRect* InterfaceGraphic::GetInterfaceRect() const {
    return RectOn(Owner());
}

bool InterfaceGraphic::IsDrawn() const {
    return enabled_ && IsActive() && GetInterfaceRect() != nullptr;
}

}  // namespace engine
