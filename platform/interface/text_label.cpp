#include "platform/interface/text_label.hpp"

namespace engine {

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);  // reuses the capacity when it fits
}

}  // namespace engine
