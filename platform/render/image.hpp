#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace engine
