/*
 * Gathers the stage times and start times of measured frames, reduces them to summary figures and
 * prints those as one line of text. Add keeps each frame's total for the percentiles but only
 * running sums for the stages, so Figures can be called at any point and reflects the frames added
 * so far.
 */
#include "app/run/bench_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace app {

void BenchStats::Add(const FrameStages& frame, double startMs) {
    // Only the outer starts are kept, since the intervals between add up to their difference:
    // starts at 0, 10 and 40 ms pace at 40 / 2 = 20 ms.
    if (totals_.empty()) firstStart_ = startMs;
    lastStart_ = startMs;
    totals_.push_back(frame.Total());
    sum_.step += frame.step;
    sum_.list += frame.list;
    sum_.draw += frame.draw;
    sum_.gpu += frame.gpu;
}

BenchFigures BenchStats::Figures() const {
    BenchFigures f;
    f.frames = totals_.size();
    // With no frames every figure stays 0, and the divisions by n below are never reached.
    if (totals_.empty()) return f;
    const double n = static_cast<double>(totals_.size());
    f.mean = sum_.Total() / n;
    f.median = Percentile(totals_, 0.5);
    f.p95 = Percentile(totals_, 0.95);
    f.stages = {sum_.step / n, sum_.list / n, sum_.draw / n, sum_.gpu / n};
    // n starts hold n - 1 whole intervals; one frame alone has only its own time.
    f.paced = totals_.size() > 1 ? (lastStart_ - firstStart_) / (n - 1) : f.mean;
    return f;
}

std::string BenchLine(const char* program, const BenchFigures& f, const BenchScene& scene) {
    char cpu[64] = "";
    if (scene.cpu) std::snprintf(cpu, sizeof cpu, "; cpu %.2f ms a frame", *scene.cpu);
    char line[768];
    std::snprintf(line, sizeof line,
                  "%s bench: %d warriors, %dx%d, %zu frames until drawn: mean %.2f ms, median "
                  "%.2f ms, p95 %.2f ms (step %.2f, list %.2f, draw %.2f, gpu %.2f); paced "
                  "%.1f frames a second (%.2f ms apart)%s; %zu meshes (%zu drawn), %zu "
                  "figures (%zu drawn), %zu draw calls, %zu triangles, %zu particles a frame; "
                  "drawn by %s",
                  program, scene.warriors, scene.framebuffer.x, scene.framebuffer.y, f.frames,
                  f.mean, f.median, f.p95, f.stages.step, f.stages.list, f.stages.draw,
                  f.stages.gpu, f.paced > 0 ? 1000.0 / f.paced : 0.0, f.paced, cpu, scene.meshes,
                  scene.meshesDrawn, scene.figures, scene.figuresDrawn, scene.drawCalls,
                  scene.triangles, scene.particles,
                  scene.renderer.empty() ? "an unnamed renderer" : scene.renderer.c_str());
    return line;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cast rounds to the nearest index: ten values at 0.95 give 8.55 + 0.5,
    // so index 9, the largest; four values at 0.5 give index 2, the upper middle one.
    const size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

}  // namespace app
