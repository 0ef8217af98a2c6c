#pragma once
// Labels drawn by code, immediate-mode: during the interface drawing pass (a component's
// OnInterfaceDraw) each Label call adds one text item for this frame only. They are drawn after
// the canvases.
//
// Rects here are screen pixels measured from the TOP-LEFT corner, y growing downwards, as
// immediate GUIs usually have it (the rest of the interface measures from the bottom left).
// Font sizes are screen pixels too: nothing here is scaled by a canvas.
//
// Depth, colour and alignment are drawing state: set them before the labels they are for; they
// last until changed or until the pass ends. Lower depth draws on top.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/interface/rect.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class Scene;

class ImmediateGui {
public:
    struct ScreenBox {
        float x = 0;  // from the left edge
        float y = 0;  // from the top edge, downwards
        float width = 0;
        float height = 0;
    };

    struct Item {
        Rect rect;  // screen pixels, origin bottom left
        float fontSize;
        glm::vec4 color;
        TextAlign align;
        int depth;
        uint32_t textOffset;
        uint32_t textLength;
    };

    static ImmediateGui& For(Scene& scene);

    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 c) { color_ = c; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign a) { align_ = a; }

    // Ignored outside the drawing pass.
    void Label(const ScreenBox& box, std::string_view text, float fontSize);

    // The drawing pass: clears last frame's labels and resets the state; the screen height
    // turns top-left boxes into bottom-left rects.
    void BeginPass(float screenHeight);
    // Sorts the labels back to front (highest depth first, call order among equals).
    void EndPass();
    const std::vector<Item>& Items() const { return items_; }
    std::string_view TextOf(const Item& item) const {
        return std::string_view(text_).substr(item.textOffset, item.textLength);
    }

private:
    std::vector<Item> items_;
    std::string text_;  // every label's bytes, back to back
    glm::vec4 color_{1, 1, 1, 1};
    float screenHeight_ = 0;
    int depth_ = 0;
    TextAlign align_ = TextAlign::Left;
    bool inPass_ = false;
};

}  // namespace engine
