#include "platform/interface/interface_part.hpp"

#include <cstddef>
#include <typeinfo>
#include <vector>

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

uint8_t Classify(const Component& c) {
    uint8_t parts = 0;
    if (dynamic_cast<const InterfaceRect*>(&c)) parts |= kPartRect;
    if (dynamic_cast<const InterfaceGraphic*>(&c)) parts |= kPartGraphic;
    if (dynamic_cast<const Button*>(&c)) parts |= kPartButton;
    if (dynamic_cast<const FadeGroup*>(&c)) parts |= kPartFadeGroup;
    if (dynamic_cast<const Canvas*>(&c)) parts |= kPartCanvas;
    if (dynamic_cast<const InterfaceImage*>(&c)) parts |= kPartImage;
    if (dynamic_cast<const TextLabel*>(&c)) parts |= kPartLabel;
    return parts;
}

template <class T>
T* FirstOn(const SceneObject& object, uint8_t part) {
    for (const auto& c : object.Components())
        if (InterfacePartsOf(*c) & part) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace

uint8_t InterfacePartsCache::Compute(const Component& component) {
    // Open addressing keyed by the type_info object (a type seen through two of them is just
    // classified twice); asked several times per interface object per frame, so no division.
    struct Slot {
        const std::type_info* type = nullptr;
        uint8_t parts = 0;
    };
    static std::vector<Slot> table(64);
    static size_t used = 0;
    const std::type_info* type = &typeid(component);
    auto slotOf = [](const std::vector<Slot>& t, const std::type_info* key) {
        const size_t mask = t.size() - 1;
        size_t i = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & mask;
        while (t[i].type && t[i].type != key) i = (i + 1) & mask;
        return i;
    };
    size_t i = slotOf(table, type);
    if (table[i].type) return table[i].parts;
    if (2 * (used + 1) > table.size()) {
        std::vector<Slot> grown(table.size() * 2);
        for (const Slot& s : table)
            if (s.type) grown[slotOf(grown, s.type)] = s;
        table.swap(grown);
        i = slotOf(table, type);
    }
    table[i] = {type, Classify(component)};
    ++used;
    return table[i].parts;
}

InterfaceRect* RectOn(const SceneObject& object) {
    return FirstOn<InterfaceRect>(object, kPartRect);
}
Canvas* CanvasOn(const SceneObject& object) {
    return FirstOn<Canvas>(object, kPartCanvas);
}
Button* ButtonOn(const SceneObject& object) {
    return FirstOn<Button>(object, kPartButton);
}

}  // namespace engine
