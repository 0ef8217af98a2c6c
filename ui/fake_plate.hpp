#pragma once
// A name plate that follows a scene object on screen, with a random title and icon number.
// Nothing in the game's own flow attaches one; until Attach it does nothing.

#include <string>

#include "platform/core/component.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/render/camera.hpp"

namespace ui {

class FakePlate : public engine::ComponentOf<FakePlate> {
public:
    std::string _titles;  // candidate titles separated by spaces; at least one word
    std::string _format;  // {0} takes the icon number, {1} the title
    int _minIcon = 0;     // inclusive
    int _maxIcon = 1;     // exclusive
    engine::Ref<engine::TextLabel> _titleText;
    engine::Ref<engine::InterfaceRect> _root;  // the plate is placed in its local coordinates
    engine::Ref<engine::InterfaceRect> _rect;  // the part that moves

    // Starts following obj and draws a new title and icon number.
    void Attach(engine::Transform& obj);

    void OnFrame() override;
    void RemapRefs(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Camera> _camera;  // the main camera when attached; not re-read
    engine::Ref<engine::Transform> _realWorldObj;
};

}  // namespace ui
