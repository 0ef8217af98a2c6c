#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/shadow_footprint.hpp"

namespace {

using engine::ShadowFootprint;

struct Blob {
    glm::vec2 centre;
    float radius;
};

struct Case {
    std::string name;
    std::vector<Blob> blobs;
    ShadowFootprint::Rect bounds;
    float area;
    bool blobByBlob;
};

// Straight down onto the ground: world x and z span -8..8 across and up the 256 x 128 viewport,
// so a blob's pixels are x = 16 wx + 128, y = 8 wz + 64 (exact in floats).
glm::mat4 TopDown() {
    glm::mat4 m(0.0f);
    m[0][0] = 0.125f;
    m[2][1] = 0.125f;
    m[3][3] = 1.0f;
    return m;
}

TEST(ShadowFootprint, BoundsAreaAndTheCheaperWayToDarken) {
    const Case cases[] = {
        {"no blobs", {}, {0, 0, 0, 0}, 0.0f, false},
        // One blob fills its own bounds: either way costs the same, one pass over them is kept.
        {"one blob", {{{0, 0}, 1}}, {112, 56, 32, 16}, 512.0f, false},
        // Less to cover, yet too much for a blob's dearer pixels.
        {"two apart", {{{-4, 0}, 1}, {{4, 0}, 1}}, {48, 56, 160, 16}, 1024.0f, false},
        {"two small far apart", {{{-7, 0}, 0.5f}, {{7, 0}, 0.5f}}, {8, 60, 240, 8}, 256.0f, true},
        {"stacked on one spot",
         {{{0, 0}, 1}, {{0, 0}, 1}, {{0, 0}, 1}},
         {112, 56, 32, 16},
         1536.0f,
         false},
        // A partly covered pixel still counts, and the bounds stop at the viewport's edge.
        {"between pixels", {{{1 / 32.0f, 1 / 32.0f}, 1}}, {112, 56, 33, 17}, 512.0f, false},
        {"past the right edge", {{{7.5f, 0}, 1}}, {232, 56, 24, 16}, 512.0f, false},
        {"wholly off screen", {{{30, 30}, 1}}, {256, 128, 0, 0}, 512.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowFootprint footprint(TopDown(), {256, 128}, 0.02f);
        for (const Blob& b : c.blobs) footprint.Add(b.centre, b.radius);
        const ShadowFootprint::Rect r = footprint.Bounds();
        EXPECT_EQ(r.x, c.bounds.x);
        EXPECT_EQ(r.y, c.bounds.y);
        EXPECT_EQ(r.width, c.bounds.width);
        EXPECT_EQ(r.height, c.bounds.height);
        EXPECT_NEAR(footprint.Area(), c.area, 0.01f);
        EXPECT_EQ(footprint.CheaperBlobByBlob(), c.blobByBlob);
    }
}

TEST(ShadowFootprint, ACrowdOfBlobsIsDarkenedInOnePass) {
    ShadowFootprint few(TopDown(), {256, 128}, 0.0f), many(TopDown(), {256, 128}, 0.0f);
    // Tiny blobs in a row across the screen: their area is a sliver of the bounds.
    for (int i = 0; i < 65; ++i) {
        const glm::vec2 at(-7.0f + 14.0f * static_cast<float>(i) / 64.0f, 0.0f);
        if (i < 64) few.Add(at, 1 / 32.0f);
        many.Add(at, 1 / 32.0f);
    }
    EXPECT_TRUE(few.CheaperBlobByBlob());
    EXPECT_FALSE(many.CheaperBlobByBlob());
}

TEST(ShadowFootprint, ABlobBehindTheCameraTakesTheWholeViewport) {
    // w grows with z: the camera sits at z = 0 looking along +z, so z < 0 is behind it.
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f;
    m[1][1] = 1.0f;
    m[2][3] = 1.0f;
    ShadowFootprint footprint(m, {200, 100}, 0.0f);
    footprint.Add({0, 5}, 1);
    footprint.Add({0, -0.5f}, 1);  // reaches from in front to behind
    const ShadowFootprint::Rect r = footprint.Bounds();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 200);
    EXPECT_EQ(r.height, 100);
    EXPECT_TRUE(std::isinf(footprint.Area()));
    EXPECT_FALSE(footprint.CheaperBlobByBlob());
}

}  // namespace
