#pragma once
// Text laid over the element's rect, one line per '\n', the block centred vertically. Does not
// take input by default, so labels over the world never block a drag; a label on a button still
// clicks it when it does.

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/interface/interface_graphic.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class TextLabel : public ComponentOf<TextLabel, InterfaceGraphic> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    TextLabel() : ComponentOf(false) {}

    // UTF-8. Setting the text it already shows costs no allocation (counters set it every frame).
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // Reference pixels (scaled with the canvas), line height.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign a) { align_ = a; }
    // Width in reference pixels; a clear colour draws none.
    glm::vec4 OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(glm::vec4 color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    // Scale the text down when it is wider than the rect.
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }

private:
    std::string text_;
    float fontSize_ = 48.0f;
    TextAlign align_ = TextAlign::Center;
    glm::vec4 outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    bool shrinkToFit_ = false;
};

}  // namespace engine
