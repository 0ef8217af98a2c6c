#include "platform/render/layer_tiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(LayerTilesTest, SpansCoverEveryBoxAndStayInThePicture) {
    struct Case {
        const char* name;
        std::vector<glm::vec4> boxes;  // min x, min y, max x, max y
        std::vector<glm::vec4> spans;
    };
    const Case cases[] = {
        {"nothing drawn", {}, {}},
        {"inside one tile", {{3, 3, 10, 10}}, {{0, 0, 32, 32}}},
        {"on a tile's edge takes both", {{31.5f, 0, 32.5f, 1}}, {{0, 0, 64, 32}}},
        {"neighbours merge along the row", {{0, 0, 1, 1}, {40, 0, 41, 1}}, {{0, 0, 64, 32}}},
        {"a gap keeps two spans",
         {{0, 0, 1, 1}, {70, 0, 71, 1}},
         {{0, 0, 32, 32}, {64, 0, 96, 32}}},
        {"rows apart", {{0, 0, 1, 40}}, {{0, 0, 32, 32}, {0, 32, 32, 64}}},
        {"clipped to a picture of odd size", {{-50, 80, 500, 500}}, {{0, 64, 100, 90}}},
        {"off the picture", {{-20, -20, -1, -1}, {100, 0, 120, 5}}, {}},
        {"turned inside out", {{10, 10, 5, 5}}, {}},
    };
    for (const Case& c : cases) {
        LayerTiles tiles;
        tiles.Reset(100, 90);
        for (const glm::vec4& b : c.boxes) tiles.Cover({b.x, b.y}, {b.z, b.w});
        EXPECT_EQ(tiles.Spans(), c.spans) << c.name;
    }
}

}  // namespace
}  // namespace engine
