/*
 * Collects labels between BeginPass and EndPass into a list of items whose text lives in one
 * shared string, then orders them for drawing.
 */
#include "platform/interface/immediate_gui.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/interface/event_system.hpp"

namespace engine {

ImmediateGui& ImmediateGui::For(Scene& scene) {
    return scene.Events().Gui();
}

void ImmediateGui::Label(const ScreenBox& box, std::string_view text, float fontSize) {
    if (!inPass_) return;
    // Flips y: on a screen 1080 pixels high, a box at y 10 with height 30 gets its bottom at 1040.
    const float bottom = screenHeight_ - box.y - box.height;
    Item item{Rect::FromPositionSize({box.x, bottom}, {box.width, box.height}),
              fontSize,
              color_,
              align_,
              depth_,
              static_cast<uint32_t>(text_.size()),
              static_cast<uint32_t>(text.size())};
    // The item took its offset before this append; unlike a pointer, it stays good when text_
    // reallocates.
    text_.append(text);
    items_.push_back(item);
}

void ImmediateGui::BeginPass(float screenHeight) {
    items_.clear();
    text_.clear();
    screenHeight_ = screenHeight;
    depth_ = 0;
    color_ = {1, 1, 1, 1};
    align_ = TextAlign::Left;
    inPass_ = true;
}

void ImmediateGui::EndPass() {
    inPass_ = false;
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

}  // namespace engine
