// crowdforge-sim: see app/sim_runner.hpp.
#include <unistd.h>

#include <iostream>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/input_file.hpp"

// Hands the arguments and the standard streams to RunSim, whose result becomes the exit status;
// isatty tells it whether standard error is a terminal.
int main(int argc, char** argv) {
    std::istream& in = app::StandardInput();
    return app::RunSim(argc, argv, in, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
