/*
 * Checks positions on a flat spiral where slot i lies at radius scale times sqrt(i) and angle i
 * times the step, with y at 0.
 */
#include <gtest/gtest.h>

#include "utils/spiral_slot.hpp"

namespace {

struct SlotCase {
    int index;
    float x;
    float z;
};

TEST(SpiralSlot, FirstSlotsToTwoDecimals) {
    constexpr SlotCase kCases[] = {
        {0, 0.0f, 0.0f},     {1, 0.03f, 0.13f},  {2, -0.17f, 0.07f},
        {3, -0.13f, -0.18f}, {4, 0.18f, -0.19f},
    };
    for (const auto& c : kCases) {
        const glm::vec3 p = utils::SpiralSlot(c.index);
        // Half a unit of the second decimal, the precision of the table.
        EXPECT_NEAR(p.x, c.x, 0.005f) << "slot " << c.index;
        EXPECT_EQ(p.y, 0.0f) << "slot " << c.index;
        EXPECT_NEAR(p.z, c.z, 0.005f) << "slot " << c.index;
    }
}

TEST(SpiralSlot, OtherSpacingWindsOnTheSameRule) {
    // Radius scale 1 and angle step 0.5 rad: slots 1 and 2 at (0.88, 0.48) and (0.76, 1.19).
    const glm::vec3 one = utils::SpiralSlot(1, 1.0f, 0.5f);
    const glm::vec3 two = utils::SpiralSlot(2, 1.0f, 0.5f);
    EXPECT_NEAR(one.x, 0.88f, 0.005f);
    EXPECT_NEAR(one.z, 0.48f, 0.005f);
    // Slot 2 has radius 1.414 at 1 rad: 1.414 x cos 1 = 0.76 and 1.414 x sin 1 = 1.19.
    EXPECT_NEAR(two.x, 0.76f, 0.005f);
    EXPECT_NEAR(two.z, 1.19f, 0.005f);
}

}  // namespace
