/*
 * Gives each interface class its role bits and finds components by them. An image or label adds
 * its own bit to those of its graphic base, so a search for the base's part matches it too, and a
 * set bit tells which static_cast is valid.
 */
#include "platform/interface/interface_part.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/interface/button.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_graphic.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"

namespace engine {
namespace {

template <class T>
T* FirstOn(const SceneObject& object, uint8_t part) {
    // T must be the class the part bit stands for, since the cast is unchecked; the first match in
    // component order wins.
    for (const auto& c : object.Components())
        if (InterfacePartsOf(*c) & part) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace

// Every interface class's roles, in one place.
uint8_t InterfaceRect::InterfaceParts() const {
    return kPartRect;
}
uint8_t InterfaceGraphic::InterfaceParts() const {
    return kPartGraphic;
}
uint8_t InterfaceImage::InterfaceParts() const {
    // 2 | 32 gives 34, so an image answers to both parts.
    return InterfaceGraphic::InterfaceParts() | kPartImage;
}
uint8_t TextLabel::InterfaceParts() const {
    return InterfaceGraphic::InterfaceParts() | kPartLabel;
}
uint8_t Button::InterfaceParts() const {
    return kPartButton;
}
uint8_t FadeGroup::InterfaceParts() const {
    return kPartFadeGroup;
}
uint8_t Canvas::InterfaceParts() const {
    return kPartCanvas;
}

InterfaceRect* RectOn(const SceneObject& object) {
    return FirstOn<InterfaceRect>(object, kPartRect);
}
Canvas* CanvasOn(const SceneObject& object) {
    return FirstOn<Canvas>(object, kPartCanvas);
}

}  // namespace engine
