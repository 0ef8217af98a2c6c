// crowdforge: see app/run/window/window_runner.hpp.
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/run/window/window_runner.hpp"
#include "app/scene_file/input_file.hpp"
#include "tools/bench_setup/bench_builders.hpp"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A software rasteriser allocates megabytes of bins and vertices a frame and frees them at
    // its end; by default glibc hands that memory back to the kernel each time, and taking it
    // again costs a page fault every 4 KiB (over 1,000 a frame with a large crowd). Keep it.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    std::istream& in = app::StandardInput();
    return app::RunWindow(argc, argv, in, std::cout, std::cerr, app::MeasuringBuilders());
}
