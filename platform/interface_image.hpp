#pragma once
// A picture drawn over the element's rect: tinted by its colour, cut from the left by the fill
// amount (progress bars). Takes input by default.

#include "platform/interface_graphic.hpp"

namespace engine {

class InterfaceImage : public ComponentOf<InterfaceImage, InterfaceGraphic> {
public:
    InterfaceImage() : ComponentOf(true) {}

    // Handle the renderer resolves to a picture; 0 is a plain panel.
    int Picture() const { return picture_; }
    void SetPicture(int picture) { picture_ = picture; }
    // Share of the width drawn from the left, in [0, 1]; NaN reads as empty.
    float FillAmount() const { return fill_; }
    void SetFillAmount(float fill);

private:
    int picture_ = 0;
    float fill_ = 1.0f;
};

}  // namespace engine
