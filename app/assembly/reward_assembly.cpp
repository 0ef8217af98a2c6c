#include "app/assembly/reward_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_rect.hpp"
#include "ui/profit_text.hpp"

namespace app {

// The hub places the clones by points of its space (origin bottom left), so the templates
// anchor at the bottom left.
void BuildRewardTemplates(engine::Scene& scene, const InterfaceData& ui, ui::GameUI& hub) {
    auto anchored = [](RectData r) {
        r.anchorMin = r.anchorMax = {0, 0};
        return r;
    };
    engine::SceneObject& holder = scene.CreateTemplate("InterfaceTemplates");
    engine::SceneObject& bucks = Element(scene, "FlyingBucks", holder, anchored(ui.bucks.rect));
    AddPicture(bucks, ui.bucks);
    bucks.SetActive(false);  // each icon is shown by its own step of the flight
    hub._bucksTemplate = bucks;

    engine::SceneObject& profit =
        Element(scene, "ProfitText", holder, anchored(ui.profitText.rect));
    auto& group = profit.AddComponent<engine::FadeGroup>();
    group.SetAlpha(0);  // the text fades itself in
    group.SetBlocksInput(false);
    auto& text = AddText(profit, ui.profitText.text);
    auto& component = profit.AddComponent<ui::ProfitText>();
    component._text = text;
    component._canvasGroup = group;
    component._rect = profit.GetComponent<engine::InterfaceRect>();
    hub._profitText = component;
}

// A pool on the canvas, cloned from a template anchored at the bottom left like the profit
// text, and placed by points of the canvas's space.
ui::DamageNumbers& BuildDamageNumbers(engine::Scene& scene, engine::SceneObject& root,
                                      const DamageNumbersData& data) {
    RectData rect = data.label.rect;
    rect.anchorMin = rect.anchorMax = {0, 0};
    engine::SceneObject& holder = scene.CreateTemplate("DamageNumberTemplate");
    engine::SceneObject& number = Element(scene, "DamageNumber", holder, rect);
    auto& group = number.AddComponent<engine::FadeGroup>();
    group.SetBlocksInput(false);
    AddText(number, data.label.text).SetText("");
    number.SetActive(false);

    auto& numbers = root.AddComponent<ui::DamageNumbers>();
    numbers._template = number;
    numbers._format = data.label.text.text;
    numbers._count = data.count;
    numbers._time = data.time;
    numbers._rise = data.rise;
    numbers._pop = data.pop;
    numbers._height = data.height;
    return numbers;
}

}  // namespace app
