#pragma once
// Runs a headless script through the runner and returns its snapshots, one per `dump`.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scene_reader.hpp"
#include "app/sim_runner.hpp"

namespace test {

inline std::vector<app::Json> RunScript(const std::string& script, const char* seed) {
    const char* argv[] = {"crowdforge-sim", "--seed", seed, "--script", "-"};
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunSim(5, argv, in, out, err), 0) << err.str();
    std::vector<app::Json> snapshots;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) snapshots.push_back(app::Json::parse(line));
    return snapshots;
}

}  // namespace test
