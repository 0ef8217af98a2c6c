#pragma once
// Where the test data lives: tests/data of the source tree the binary was built from, unless
// CROWDFORGE_TEST_DATA names another folder. Built in, so the test binary run by hand finds its
// files as it does under ctest.

#include <cstdlib>
#include <string>

namespace test {

inline std::string DataDir() {
    const char* dir = std::getenv("CROWDFORGE_TEST_DATA");
    return dir != nullptr && *dir != '\0' ? dir : CROWDFORGE_TEST_DATA_DIR;
}

}  // namespace test
