// crowdforge: see app/window_runner.hpp.
#include <iostream>

#include "app/input_file.hpp"
#include "app/window_runner.hpp"

// Hands the arguments and standard streams to RunWindow and returns its exit status.
int main(int argc, char** argv) {
    std::istream& in = app::StandardInput();
    return app::RunWindow(argc, argv, in, std::cout, std::cerr);
}
