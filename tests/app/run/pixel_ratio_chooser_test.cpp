/*
 * Feeds made-up frame intervals to a pixel ratio chooser and checks the highest ratio it still
 * allows at the end. No clock is read, so the results depend on the listed intervals alone.
 */
#include "app/run/pixel_ratio_chooser.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frames {
    double seconds;  // each frame's interval
    int frames;
};

// Each call starts a new chooser, so cases do not affect one another; within a case the runs
// follow on without a reset.
double RatioAfter(const std::vector<Frames>& runs) {
    app::PixelRatioChooser chooser;
    for (const Frames& r : runs)
        for (int i = 0; i < r.frames; ++i) chooser.Frame(r.seconds);
    return chooser.MaxRatio();
}

TEST(PixelRatioChooser, StepsDownOnlyWhileFramesComeTooSlowly) {
    struct Case {
        const char* name;
        std::vector<Frames> runs;
        double ratio;
    };
    // Slow runs span 45/30 = 1.5 s for one step and 90/30 = 3 s for two. Pixels go with the
    // ratio's square: 0.06 s at 3 scales to about 0.027 s at 2 and 0.015 s at 1.5.
    const Case cases[] = {
        {"60 a second keeps the full ratio", {{1.0 / 60, 600}}, 3},
        {"a hitch in each window is no reason", {{1.0 / 60, 60}, {0.2, 3}, {1.0 / 60, 600}}, 3},
        {"pauses of a hidden page are not frames", {{1.0 / 60, 30}, {5.0, 20}, {1.0 / 60, 90}}, 3},
        {"30 a second steps down a window at a time", {{1.0 / 30, 45}}, 2},
        {"and keeps stepping while slow", {{1.0 / 30, 90}}, 1.5},
        {"never below one", {{0.1, 2000}}, 1},
        {"far too slow skips the steps that cannot keep up", {{0.1, 20}}, 1},
        {"as far as the pixels' share says", {{0.06, 30}}, 1.5},
        {"fast again: stays where it got to", {{1.0 / 30, 45}, {1.0 / 60, 600}}, 2},
        {"nothing measured yet", {}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(RatioAfter(c.runs), c.ratio) << c.name;
}

}  // namespace
