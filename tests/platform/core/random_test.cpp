/*
 * Draws from two equally seeded sources in lockstep and checks the bounds of what they return.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/core/random.hpp"

namespace {

TEST(Random, SeededSourceRepeatsAndRangesHoldTheirBounds) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        const float f = a.Range(-1.0f, 1.0f);
        // The result is dropped, but b must draw whenever a does or the two sequences part.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const glm::vec2 p = a.InsideUnitCircle();
        b.InsideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
