/*
 * Checks the two steps from a window to picture coordinates: Fit gives the picture's rectangle
 * within a framebuffer, and FromCursor maps a cursor position into it.
 */
#include "platform/render/picture_rect.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PictureRectTest, FillsAnyFramebuffer) {
    struct Case {
        int width, height;
        PictureRect expected;
    };
    // The picture takes the whole framebuffer whatever its shape. A negative width gives an
    // all-zero rectangle, so the height of 100 is dropped as well.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact portrait
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI
        {800, 800, {0, 0, 800, 800}},      // square
        {1920, 1080, {0, 0, 1920, 1080}},  // landscape
        {540, 1200, {0, 0, 540, 1200}},    // taller than 9:16
        {0, 0, {0, 0, 0, 0}},              // minimised
        {-5, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureRect::Fit(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(PictureRectTest, CursorMapsToPicturePixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        glm::ivec2 window, framebuffer;
        glm::dvec2 cursor;
        glm::vec2 expected;
    };
    // The cursor is scaled by framebuffer over window, then y is flipped. For the high-DPI centre,
    // (270, 480) doubles to (540, 960) and y becomes 1920 - 960 = 960. A cursor outside the window
    // is not clamped: x stays -30.
    const Case cases[] = {
        {"top-left corner", {540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {"bottom-right corner", {540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {"high-DPI centre", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
        {"square, bottom-left", {800, 800}, {800, 800}, {0, 800}, {0, 0}},
        {"left of the window", {800, 800}, {800, 800}, {-30, 400}, {-30, 400}},
    };
    for (const auto& c : cases) {
        const PictureRect picture = PictureRect::Fit(c.framebuffer.x, c.framebuffer.y);
        const glm::vec2 p = picture.FromCursor(c.cursor, c.window, c.framebuffer);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
    }
}

}  // namespace
}  // namespace engine
