#include "app/run/view/bench_run.hpp"

#include <chrono>
#include <ctime>

namespace app {
namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU milliseconds of every thread of the process (a software rasteriser's too): unlike the wall
// clock, it does not grow when other programs share the cores. The browser gives none.
std::optional<double> CpuMs() {
#if defined(__EMSCRIPTEN__)
    return std::nullopt;
#else
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return std::nullopt;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
#endif
}

}  // namespace

std::optional<std::string> BenchRun::Frame(ViewGame& game, glm::ivec2 framebuffer) {
    if (done_) return std::nullopt;
    const double start = NowMs();
    if (warmed_ < kWarmUp) {
        game.TimedFrame(framebuffer);
        if (++warmed_ == kWarmUp) cpuStart_ = CpuMs();
        return std::nullopt;
    }
    stats_.Add(game.TimedFrame(framebuffer), start);
    if (static_cast<int>(stats_.Frames()) < frames_) return std::nullopt;
    done_ = true;
    BenchScene scene = game.Drawn(framebuffer);
    const std::optional<double> cpuEnd = CpuMs();
    if (cpuStart_ && cpuEnd) scene.cpu = (*cpuEnd - *cpuStart_) / static_cast<double>(frames_);
    return BenchLine("crowdforge", stats_.Figures(), scene);
}

}  // namespace app
