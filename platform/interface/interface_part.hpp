#pragma once
// Which interface roles a component plays, found without a dynamic_cast per query: the interface
// is walked every frame, and a failed cast costs a string compare per base class. Each interface
// class answers through Component::InterfaceParts (defined together in interface_part.cpp);
// subclasses count as their bases.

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
    kPartLabel = 1 << 6,
};

// Bitwise or of the parts the component's type is.
inline uint8_t InterfacePartsOf(const Component& component) {
    return component.InterfaceParts();
}

// The first component of that part on the object; may be absent.
InterfaceRect* RectOn(const SceneObject& object);
Canvas* CanvasOn(const SceneObject& object);

}  // namespace engine
