#pragma once
// The figures of a measuring run (--bench-frames), under one timing rule for the window and the
// page: a frame is timed from the start of its step until the GPU has drawn it (a read of one
// pixel after the draw waits for that; a flush or the browser's finish() would not), presenting
// it left out. Beside it, the pace the platform reaches: the time from one frame's start to the
// next's, whatever the platform puts between them (the window's swap, the browser's animation
// frames).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// Milliseconds of each stage of one frame.
struct FrameStages {
    double step = 0;  // the game's frame
    double list = 0;  // building the render list
    double draw = 0;  // issuing the draw calls
    double gpu = 0;   // waiting until the GPU has drawn them

    double Total() const { return step + list + draw + gpu; }
};

struct BenchFigures {
    std::size_t frames = 0;
    double mean = 0, median = 0, p95 = 0;  // ms a frame, until drawn
    FrameStages stages;                    // the mean of each
    double paced = 0;                      // ms from one frame's start to the next's, mean
};

// What was drawn, for the report.
struct BenchScene {
    int warriors = 0;
    glm::ivec2 framebuffer{0, 0};
    std::size_t meshes = 0, meshesDrawn = 0, triangles = 0, particles = 0;
    std::size_t figures = 0, figuresDrawn = 0;  // whole posed figures, one a warrior
    std::size_t drawCalls = 0;                  // of the mesh pass, figures included
    std::optional<double> cpu;  // ms of CPU time a frame over every thread, where known
    std::string renderer;
};

class BenchStats {
public:
    // One measured frame that started `startMs` into a steady clock.
    void Add(const FrameStages& frame, double startMs);
    std::size_t Frames() const { return totals_.size(); }
    BenchFigures Figures() const;

private:
    std::vector<double> totals_;
    FrameStages sum_;
    double firstStart_ = 0, lastStart_ = 0;
};

// "program bench: ..." in one line, the same on every platform.
std::string BenchLine(const char* program, const BenchFigures& figures, const BenchScene& scene);

// The value at share `p` (0 to 1) of the sorted measurements; 0 for none.
double Percentile(std::vector<double> values, double p);

}  // namespace app
