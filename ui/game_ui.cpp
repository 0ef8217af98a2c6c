#include "ui/game_ui.hpp"

#include "ui/composite_format.hpp"
#include "ui/number_format.hpp"

namespace ui {

void GameUI::OnCreate() {
    _instance.Reset(this);
}

void GameUI::RemapRefs(const engine::CloneMap& map) {
    for (CounterText& counter : _counters) counter.Text.Remap(map);
    _mainScreen.Remap(map);
    _looseWindow.Remap(map);
    _winWindow.Remap(map);
    _bucksIcon.Remap(map);
}

std::string_view GameUI::FormatValue(float value, bool /*withPointer*/) {
    FormatValueTo(value, _valueText);
    return _valueText;
}

void GameUI::RepaintCounter(CounterType type, float value, std::string_view format,
                            bool /*withPointer*/) {
    const std::string_view formatted = FormatValue(value, false);
    std::string_view text = formatted;
    if (!format.empty()) {
        if (value < 0) {
            text = format;
        } else {
            ApplyComposite(format, formatted, _labelText);
            text = _labelText;
        }
    }
    for (const CounterText& counter : _counters) {
        if (counter.Type != type) continue;
        if (engine::TextLabel* label = counter.Text.Get()) label->SetText(text);
    }
}

void GameUI::BucksAnimation(float /*value*/, std::optional<glm::vec3> /*position*/) {}

void GameUI::ShowMax(engine::Transform& /*tr*/) {
    OnMaxUnitCount.Raise();
}

void GameUI::CreateProfitText(glm::vec3 /*position*/, float /*value*/) {}

}  // namespace ui
