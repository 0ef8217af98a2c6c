#pragma once
// The game's screen as one scene has it: its size, and the part of it the interface lays out in.
// Each scene has its own, starting as the reference screen (which headless runs keep); the
// window and the page fit it to their framebuffer (platform/interface/screen_layout.hpp).
//
// Screen points are pixels, origin bottom left, as input reports them.

#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    static constexpr glm::ivec2 kReference{1080, 1920};

    // Sizes below one pixel (a minimised window) are ignored: the last size stays.
    void SetSize(int width, int height) {
        if (width < 1 || height < 1) return;
        size_ = {width, height};
    }
    glm::ivec2 Size() const { return size_; }
    float Aspect() const { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }

    // The interface area's corners, kept with the size they were set for (see
    // Canvas::SetInterfaceArea).
    void SetInterfaceArea(glm::vec2 min, glm::vec2 max) {
        areaMin_ = min;
        areaMax_ = max;
        areaSize_ = size_;
    }
    bool HasInterfaceArea() const { return areaSize_ == size_; }
    glm::vec2 InterfaceMin() const { return areaMin_; }
    glm::vec2 InterfaceMax() const { return areaMax_; }

private:
    glm::ivec2 size_ = kReference;
    glm::vec2 areaMin_{0}, areaMax_{0};
    glm::ivec2 areaSize_{0, 0};  // the size the area was set for; none before one is set
};

}  // namespace engine
