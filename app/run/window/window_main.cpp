// crowdforge: see app/window_runner.hpp.
#include <iostream>

#include "app/run/window/window_runner.hpp"
#include "app/scene_file/input_file.hpp"

int main(int argc, char** argv) {
    std::istream& in = app::StandardInput();
    return app::RunWindow(argc, argv, in, std::cout, std::cerr);
}
