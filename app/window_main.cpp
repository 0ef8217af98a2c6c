// crowdforge: see app/window_runner.hpp.
#include <iostream>

#include "app/window_runner.hpp"

int main(int argc, char** argv) {
    return app::RunWindow(argc, argv, std::cin, std::cout, std::cerr);
}
