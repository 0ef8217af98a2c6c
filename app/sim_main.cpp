// crowdforge-sim: see app/sim_runner.hpp.
#include <iostream>

#include "app/sim_runner.hpp"

int main(int argc, char** argv) {
    return app::RunSim(argc, argv, std::cin, std::cout, std::cerr);
}
