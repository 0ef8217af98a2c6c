#pragma once
// A measuring run (--bench-frames), one frame a call: the window calls it in a loop, the page
// once an animation frame. The first frames grow buffers and compile what later frames need and
// are not measured; then each frame is timed until drawn, and the pace from the calls' starts.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/run/bench_stats.hpp"
#include "app/run/view/view_game.hpp"

namespace app {

class BenchRun {
public:
    static constexpr int kWarmUp = 30;

    explicit BenchRun(int frames) : frames_(frames) {}

    // One frame of the run; after the last, its report (BenchLine), once.
    std::optional<std::string> Frame(ViewGame& game, glm::ivec2 framebuffer);
    bool Done() const { return done_; }

private:
    int frames_;
    int warmed_ = 0;
    BenchStats stats_;
    std::optional<double> cpuStart_;
    bool done_ = false;
};

}  // namespace app
