#include "app/assembly/main_screen_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "ui/on_enable_scale.hpp"

namespace app {

void AddToBand(ui::TopBand& band, engine::SceneObject& o, const RectData& r) {
    // A main-screen element held to the top edge belongs to the top band.
    if (r.anchorMin.y >= 1) band.Add(*o.GetComponent<engine::InterfaceRect>());
}

void BuildLevelAndBucks(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                        ui::TopBand& band, InterfaceObjects& built) {
    built.levelLabel = Label(scene, "LevelLabel", main, ui.levelLabel);
    AddToBand(band, built.levelLabel->Owner(), ui.levelLabel.rect);
    engine::SceneObject& bucks = Element(scene, "BucksIcon", main, ui.bucksIcon.rect);
    AddToBand(band, bucks, ui.bucksIcon.rect);
    auto& coin = bucks.AddComponent<engine::InterfaceImage>();
    coin.SetPicture(engine::PictureId::Coin);
    coin.SetTakesInput(false);
    if (!ui.bucksIcon.text.text.empty()) {
        engine::SceneObject& text = Element(scene, "Text", bucks, kFullScreen);
        AddText(text, ui.bucksIcon.text);
    }
    built.bucksIcon = bucks;
}

void BuildCounters(engine::Scene& scene, engine::SceneObject& main, const InterfaceData& ui,
                   const ControlObjects& controls, ui::TopBand& band, ui::GameUI& hub,
                   InterfaceObjects& built) {
    for (const CounterData& counter : ui.counters) {
        engine::SceneObject* parent = &main;
        for (int i = 0; i < kControlCount; ++i)
            if (counter.parent == ControlKey(static_cast<ControlId>(i))) parent = controls[i];
        engine::TextLabel& label =
            AddText(Element(scene, "Counter." + counter.name, *parent, counter.rect), counter.text);
        if (parent == &main) AddToBand(band, label.Owner(), counter.rect);
        hub._counters.push_back({counter.type, label});
        built.counters.emplace_back(counter.name, label);
    }
}

engine::SceneObject& BuildMaxMarker(engine::Scene& scene, engine::SceneObject& main,
                                    const LabelData& data, ui::GameUI& hub) {
    engine::SceneObject& marker = Element(scene, "MaxMarker", main, data.rect);
    AddText(marker, data.text);
    marker.AddComponent<ui::OnEnableScale>();
    hub._max = marker.GetComponent<engine::InterfaceRect>();
    return marker;
}

}  // namespace app
