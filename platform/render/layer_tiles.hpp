#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The parts of a picture a kept layer has to be copied over: the tiles that any drawn box
// touches, merged along each row of tiles into spans. Copying an empty pixel changes nothing, so
// a cover that is too big is only slower; one too small loses part of the interface.
class LayerTiles {
public:
    static constexpr int kTile = 16;  // pixels

    void Reset(int pictureWidth, int pictureHeight);
    // A box in picture pixels, min and max corners; clipped to the picture.
    void Cover(glm::vec2 min, glm::vec2 max);
    // Spans as min x, min y, max x, max y in whole pixels, bottom row first.
    const std::vector<glm::vec4>& Spans();

private:
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<bool> covered_;
    std::vector<glm::vec4> spans_;
};

}  // namespace engine
