#pragma once
// One line of text laid over the element's rect. Does not take input by default, so labels over
// the world never block a drag; a label on a button still clicks it when it does.

#include <string>
#include <string_view>

#include "platform/interface_graphic.hpp"

namespace engine {

class TextLabel : public ComponentOf<TextLabel, InterfaceGraphic> {
public:
    enum class Alignment { Left, Center, Right };

    TextLabel() : ComponentOf(false) {}

    // UTF-8. Setting the text it already shows costs no allocation (counters set it every frame).
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // Reference pixels (scaled with the canvas), line height.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Alignment Align() const { return align_; }
    void SetAlign(Alignment a) { align_ = a; }

private:
    std::string text_;
    float fontSize_ = 48.0f;
    Alignment align_ = Alignment::Center;
};

}  // namespace engine
