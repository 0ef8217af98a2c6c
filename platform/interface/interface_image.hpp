#pragma once
// A picture drawn over the element's rect: tinted by its colour, cut from the left by the fill
// amount (progress bars). Takes input by default.

#include <glm/vec4.hpp>

#include "platform/interface/interface_graphic.hpp"
#include "platform/render/render_list.hpp"

namespace engine {

class InterfaceImage : public ComponentOf<InterfaceImage, InterfaceGraphic> {
public:
    std::uint8_t InterfaceParts() const override;  // in interface_part.cpp
    InterfaceImage() : ComponentOf(true) {}

    PictureId Picture() const { return picture_; }
    void SetPicture(PictureId picture) { picture_ = picture; }
    // Share of the width drawn from the left, in [0, 1]; NaN reads as empty.
    float FillAmount() const { return fill_; }
    void SetFillAmount(float fill);
    // Rounded rectangles only: 0 sharp corners, 1 fully round ends.
    float Roundness() const { return roundness_; }
    void SetRoundness(float r) { roundness_ = r; }
    // Width in reference pixels (scaled with the canvas); a clear colour draws none.
    glm::vec4 OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(glm::vec4 color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

private:
    PictureId picture_ = PictureId::RoundedRect;
    float fill_ = 1.0f;
    float roundness_ = UiQuad{}.roundness;
    glm::vec4 outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
};

}  // namespace engine
