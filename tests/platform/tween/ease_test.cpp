/*
 * Checks the easing functions by number and by name. Two tests walk the whole enum by casting 0 to
 * kEaseCount - 1 to Ease, so they rely on the curves being numbered from zero without gaps. The
 * two others share one table of hand-worked values: one compares each row as it stands, the other
 * derives the second half of the InOut curves from the same rows.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/tween/ease.hpp"

namespace {

using engine::Ease;

// Compared exactly, because a plain formula may miss its end: 2^(10t - 10) gives about 0.00098 at
// t = 0, not 0.
TEST(EaseTest, EveryCurveLandsExactlyOnItsEnds) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f);
        // Outside [0, 1] (a rounding past the end of a loop) the ends hold.
        EXPECT_EQ(engine::EaseValue(ease, -0.25f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1.5f), 1.0f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

// Worked by hand from each curve's formula; In and Out at 0.5, InOut at 0.25 (its first half).
constexpr MidCase kMidCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.0220971f},
    {Ease::OutElastic, 0.5f, 1.0220971f},
    {Ease::InOutElastic, 0.25f, -0.0110485f},
    {Ease::InBounce, 0.5f, 0.28125f},
    {Ease::OutBounce, 0.5f, 0.71875f},
    {Ease::InOutBounce, 0.25f, 0.140625f},
};
// The tests below walk the table, so a new curve without a row would otherwise go unchecked
// without any failure.
static_assert(std::size(kMidCases) == engine::kEaseCount, "every curve needs a mid value");

TEST(EaseTest, MidValuesMatchTheirCurves) {
    for (const MidCase& c : kMidCases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InOutCurvesMirrorTheirFirstHalf) {
    // Catches a wrong second branch, which the first-half values above cannot see.
    for (const MidCase& c : kMidCases) {
        // Only the InOut rows use 0.25, so t itself selects them; a new InOut row must keep to
        // that value to be checked here.
        if (c.t != 0.25f) continue;
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        // For InOutQuad the row says 0.125 at 0.25, so 0.875 is expected at 0.75.
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.75f), 1.0f - c.expected, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    // A name that differs only in case is refused with nullopt; no default curve is returned.
    EXPECT_EQ(engine::EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
}

}  // namespace
