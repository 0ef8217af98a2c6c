// crowdforge-icons FOLDER: draws the page's icons into FOLDER (tools/icons/app_icons.hpp).
#include <cstdio>
#include <string>

#include "tools/icons/app_icons.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crowdforge-icons FOLDER\n");
        return 2;
    }
    std::string error;
    if (!tools::WriteAppIcons(argv[1], error)) {
        std::fprintf(stderr, "crowdforge-icons: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
