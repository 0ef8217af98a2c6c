// crowdforge-sim: see app/sim_runner.hpp.
#include <unistd.h>

#include <iostream>

#include "app/sim_runner.hpp"

// The process exits with whatever status RunSim returns for these streams.
int main(int argc, char** argv) {
    return app::RunSim(argc, argv, std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
