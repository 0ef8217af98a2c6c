/*
 * Feeds hand-written frame stages and start times to the statistics and checks the figures that
 * come out, then the text line built from them. Each frame gives two separate measures: the sum of
 * its stages, and the interval from its start to the next one's. No clock is read, so the expected
 * numbers are exact.
 */
#include "app/run/bench_stats.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(BenchStats, FramesAreTimedUntilDrawnAndPacedFromStartToStart) {
    struct Case {
        const char* what;
        std::vector<FrameStages> frames;
        std::vector<double> starts;
        double mean, median, p95, gpu, paced;
    };
    // In the slow case the stage sums are 2, 2, 2, 2 and 98: the mean is 106 / 5 = 21.2, and the
    // last stage alone averages 101 / 5 = 20.2.
    const Case cases[] = {
        {"none", {}, {}, 0, 0, 0, 0, 0},
        // One frame has no interval: its pace is its own time.
        {"one", {{1, 1, 1, 2}}, {100}, 5, 5, 5, 2, 5},
        // A paced platform: the frames take 4 ms, the platform shows one every 16.
        {"paced", {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, {0, 16, 32}, 4, 4, 4, 1, 16},
        // The GPU's wait counts; the slow frame is the 95th percentile, the median is not moved.
        {"a slow frame",
         {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 97}},
         {0, 10, 20, 30, 40},
         21.2,
         2,
         98,
         20.2,
         10},
    };
    for (const Case& c : cases) {
        // Fresh statistics for each case, as frames add up; with none added, every figure must be
        // 0.
        BenchStats stats;
        for (size_t i = 0; i < c.frames.size(); ++i) stats.Add(c.frames[i], c.starts[i]);
        const BenchFigures f = stats.Figures();
        EXPECT_EQ(f.frames, c.frames.size()) << c.what;
        EXPECT_DOUBLE_EQ(f.mean, c.mean) << c.what;
        EXPECT_DOUBLE_EQ(f.median, c.median) << c.what;
        EXPECT_DOUBLE_EQ(f.p95, c.p95) << c.what;
        EXPECT_DOUBLE_EQ(f.stages.gpu, c.gpu) << c.what;
        EXPECT_DOUBLE_EQ(f.paced, c.paced) << c.what;
    }
}

TEST(BenchStats, TheLineGivesTheFiguresAndSaysWhatIsNotKnown) {
    BenchStats stats;
    stats.Add({1, 1, 1, 1}, 0);
    // Starts 20 ms apart give 1000 / 20 = 50 frames a second, though each frame takes only 4 ms.
    stats.Add({1, 1, 1, 1}, 20);
    BenchScene scene;
    scene.warriors = 500;
    scene.framebuffer = {540, 960};
    const std::string line = BenchLine("crowdforge", stats.Figures(), scene);
    for (const char* part :
         {"crowdforge bench: 500 warriors, 540x960, 2 frames until drawn", "mean 4.00 ms",
          "gpu 1.00", "paced 50.0 frames a second (20.00 ms", "drawn by an unnamed renderer"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    // With no cpu time set, the line must leave the figure out, not print a zero.
    EXPECT_EQ(line.find("cpu"), std::string::npos) << line;
    scene.cpu = 7.5;
    EXPECT_NE(BenchLine("crowdforge", stats.Figures(), scene).find("cpu 7.50 ms a frame"),
              std::string::npos);
}

}  // namespace
}  // namespace app
