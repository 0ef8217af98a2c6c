/*
 * Checks how LayerTiles turns drawn boxes into the tile-aligned rectangles that cover them. Reset
 * sets the picture size, Cover marks the tiles a box touches, and Spans returns runs of marked
 * tiles, clipped to the picture.
 */
#include "platform/render/layer_tiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(LayerTilesTest, SpansCoverEveryBoxAndStayInThePicture) {
    constexpr float t = LayerTiles::kTile;
    // A picture of 6 tiles and a bit by 5 and a bit.
    const int width = 6 * LayerTiles::kTile + 4, height = 5 * LayerTiles::kTile + 10;
    struct Case {
        const char* name;
        std::vector<glm::vec4> boxes;  // min x, min y, max x, max y
        std::vector<glm::vec4> spans;
    };
    // Spans join along a row but not across rows, and are compared in order: upwards in y, then in
    // x. In the clipped case the box starts at 4t + 1, so it takes row 4 whole and row 5, which
    // ends at the height, 5t + 10, instead of 6t.
    const Case cases[] = {
        {"nothing drawn", {}, {}},
        {"inside one tile", {{3, 3, t - 3, t - 3}}, {{0, 0, t, t}}},
        {"on a tile's edge takes both", {{t - 0.5f, 0, t + 0.5f, 1}}, {{0, 0, 2 * t, t}}},
        {"neighbours merge along the row",
         {{0, 0, 1, 1}, {t + 2, 0, t + 3, 1}},
         {{0, 0, 2 * t, t}}},
        {"a gap keeps two spans",
         {{0, 0, 1, 1}, {2 * t + 2, 0, 2 * t + 3, 1}},
         {{0, 0, t, t}, {2 * t, 0, 3 * t, t}}},
        {"rows apart", {{0, 0, 1, t + 2}}, {{0, 0, t, t}, {0, t, t, 2 * t}}},
        {"clipped to the picture's odd size",
         {{-50, 4 * t + 1, 1e9f, 1e9f}},
         {{0, 4 * t, static_cast<float>(width), 5 * t},
          {0, 5 * t, static_cast<float>(width), static_cast<float>(height)}}},
        {"off the picture", {{-20, -20, -1, -1}, {static_cast<float>(width), 0, 1e4f, 5}}, {}},
        {"turned inside out", {{10, 10, 5, 5}}, {}},
    };
    // Reset must come before Cover, as it supplies the size the boxes are clipped to.
    for (const Case& c : cases) {
        LayerTiles tiles;
        tiles.Reset(width, height);
        for (const glm::vec4& b : c.boxes) tiles.Cover({b.x, b.y}, {b.z, b.w});
        EXPECT_EQ(tiles.Spans(), c.spans) << c.name;
    }
}

}  // namespace
}  // namespace engine
