#pragma once
// Which interface roles a component plays, found without a dynamic_cast per query: the interface
// is walked every frame, and a failed cast costs a string compare per base class. Each concrete
// type is classified once, by dynamic_cast, and remembered, and each component keeps the answer
// for its type; subclasses count as their bases.

#include <cstdint>

#include "platform/core/component.hpp"

namespace engine {

class Button;
class Canvas;
class FadeGroup;
class InterfaceGraphic;
class InterfaceImage;
class InterfaceRect;
class SceneObject;

enum InterfacePart : uint8_t {
    kPartRect = 1 << 0,
    kPartGraphic = 1 << 1,
    kPartButton = 1 << 2,
    kPartFadeGroup = 1 << 3,
    kPartCanvas = 1 << 4,
    kPartImage = 1 << 5,
    kPartLabel = 1 << 6,  // 1 << 7 is taken: "not classified yet"
};

// Each component keeps the answer for its type, asked several times per interface object and
// frame.
struct InterfacePartsCache {
    static uint8_t Of(const Component& component) {
        if (component.interfaceParts_ == Component::kPartsUnknown)
            component.interfaceParts_ = Compute(component);
        return component.interfaceParts_;
    }
    static uint8_t Compute(const Component& component);
};

// Bitwise or of the parts the component's type is.
inline uint8_t InterfacePartsOf(const Component& component) {
    return InterfacePartsCache::Of(component);
}

// The first component of that part on the object; may be absent.
InterfaceRect* RectOn(const SceneObject& object);
Canvas* CanvasOn(const SceneObject& object);
Button* ButtonOn(const SceneObject& object);

}  // namespace engine
