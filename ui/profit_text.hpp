#pragma once
// A cash amount ("+$1500") that appears at a world point, rises 100 screen pixels and fades
// out over a second of real time, then destroys its object. It rises from under the top band
// when the point lies in or near it. On the root of the profit-text
// template, which is expected to start transparent.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "ui/top_band.hpp"

namespace ui {

class ProfitText : public engine::ComponentOf<ProfitText> {
public:
    // Template values.
    engine::Ref<engine::TextLabel> _text;
    engine::Ref<engine::FadeGroup> _canvasGroup;  // opacity of the whole text
    engine::Ref<engine::InterfaceRect> _rect;     // the part that is placed and moved

    // The amount in the shortest form that reads back as the same float, with no magnitude
    // suffix: 1500 -> "1500", 12.5 -> "12.5"; very large or small amounts in E notation.
    static std::string FormatAmount(float value);

    void Play(glm::vec3 position, float value, const TopBand& band);

    void RemapRefs(const engine::CloneMap& map) override;

private:
    void Animate();
};

}  // namespace ui
