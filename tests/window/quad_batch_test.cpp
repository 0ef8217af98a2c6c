#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hidden_window.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/window/window.hpp"

namespace engine {
namespace {

// Shadow blobs, particles and interface quads are written out corner by corner into buffers
// that grow with the frame's count: a frame with many more quads than the frames before must
// show every one of them, and a smaller frame after it none of the rest.
class QuadBatchTest : public test::RendererSuite {};

constexpr int kColumns = 25, kRows = 45, kPitch = 20, kSide = 12;

// How many of the grid's squares show red at their centre in a frame drawing the first `count`.
int RedSquares(GlRenderer& renderer, int count) {
    RenderList list;
    list.sky.top = list.sky.horizon = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(10 + (i % kColumns) * kPitch);
        const float y = static_cast<float>(10 + (i / kColumns) * kPitch);
        list.AddQuad({{x, y, kSide, kSide}, 0, {1, 0, 0, 1}, PictureId::RoundedRect});
    }
    renderer.BeginFrame(540, 960);
    renderer.Draw(list);
    Image image;
    EXPECT_TRUE(renderer.ReadPixels(image));
    int red = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int x = 10 + (i % kColumns) * kPitch + kSide / 2;
        const int y = 10 + (i / kColumns) * kPitch + kSide / 2;
        const std::uint8_t* px = image.Pixel(x, image.height - 1 - y);
        red += px[0] > 200 && px[1] < 50 && px[2] < 50;
    }
    return red;
}

TEST_F(QuadBatchTest, EveryQuadOfAGrowingFrameShowsAndNoneLingers) {
    for (const int count : {1, 7, kColumns * kRows, 3, kColumns * kRows - 1, 0})
        EXPECT_EQ(RedSquares(*renderer_, count), count);
}

}  // namespace
}  // namespace engine
