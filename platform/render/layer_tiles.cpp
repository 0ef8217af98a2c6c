/*
 * Marks the fixed-size tiles that drawn boxes touch and turns them into rectangles, one per
 * unbroken run in a row. Reset sizes and clears the grid, Cover then adds boxes, and Spans reads
 * the marks without clearing them.
 */
#include "platform/render/layer_tiles.hpp"

#include <algorithm>

namespace engine {

void LayerTiles::Reset(int pictureWidth, int pictureHeight) {
    width_ = std::max(pictureWidth, 0);
    height_ = std::max(pictureHeight, 0);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    covered_.assign(static_cast<std::size_t>(columns_) * rows_, false);
}

void LayerTiles::Cover(glm::vec2 min, glm::vec2 max) {
    // Also false for NaN corners, which draw nothing.
    if (!(min.x <= max.x && min.y <= max.y)) return;
    if (max.x < 0.0f || max.y < 0.0f || min.x >= width_ || min.y >= height_) return;
    const int x0 = static_cast<int>(std::max(min.x, 0.0f)) / kTile;
    const int y0 = static_cast<int>(std::max(min.y, 0.0f)) / kTile;
    // Capped before the cast, since converting a float too big for int is undefined. The end tile
    // is included: a max.x of 16 also marks column 1.
    const int x1 = std::min(static_cast<int>(std::min(max.x, 1e6f)) / kTile, columns_ - 1);
    const int y1 = std::min(static_cast<int>(std::min(max.y, 1e6f)) / kTile, rows_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) covered_[static_cast<std::size_t>(y) * columns_ + x] = true;
}

const std::vector<glm::vec4>& LayerTiles::Spans() {
    spans_.clear();
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_;) {
            if (!covered_[static_cast<std::size_t>(y) * columns_ + x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < columns_ && covered_[static_cast<std::size_t>(y) * columns_ + x]) ++x;
            // x is now one past the run; at width 40, columns 1 and 2 give 16 to 40, not 48.
            spans_.push_back({first * kTile, y * kTile, std::min(x * kTile, width_),
                              std::min((y + 1) * kTile, height_)});
        }
    }
    return spans_;
}

}  // namespace engine
