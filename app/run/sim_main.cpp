// crowdforge-sim: see app/run/sim_runner.hpp. The program adds the autoplay to the run.
#include <unistd.h>

#include <iostream>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/input_file.hpp"
#include "tools/autoplay/autoplay_tool.hpp"

int main(int argc, char** argv) {
    std::istream& in = app::StandardInput();
    app::AutoplayTool autoplay;
    return app::RunSim(argc, argv, in, std::cout, std::cerr, isatty(STDERR_FILENO) == 1, &autoplay);
}
