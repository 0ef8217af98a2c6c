#pragma once
// A folder of the current test's own under the system's temporary folder, removed with all it
// holds when the test ends: tests run side by side under ctest and one after another in a process,
// and none may leave files behind or meet another's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace test {

class TempFolder {
public:
    TempFolder() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "crowdforge_" + std::to_string(getpid()) + "_";
        name += info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised names
        path_ = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;  // a failure to clean up must not end the run
        std::filesystem::remove_all(path_, ignored);
    }

    // The path of `name` in the folder (nothing is made).
    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    // Writes `text` to `name` in the folder; its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = Path(name);
        std::ofstream(path) << text;
        return path;
    }

private:
    std::filesystem::path path_;
};

}  // namespace test
