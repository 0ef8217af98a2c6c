#pragma once
// Runs crowdforge-sim in the test process: its exit status and what it printed, or the snapshots
// of a script, one per `dump`.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/sim_runner.hpp"
#include "app/scene_file/scene_reader.hpp"
#include "common/test_data.hpp"
#include "tools/autoplay/autoplay_tool.hpp"

namespace test {

struct SimRun {
    int status;
    std::string out;
    std::string err;
};

// `args` without the program's name; `input` is what "--script -" reads. The run has the
// program's tools, as its main gives them.
inline SimRun Sim(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "crowdforge-sim");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    app::AutoplayTool autoplay;
    const int status =
        app::RunSim(static_cast<int>(argv.size()), argv.data(), in, out, err, false, &autoplay);
    return {status, out.str(), err.str()};
}

inline std::vector<app::Json> Snapshots(const std::string& out) {
    std::vector<app::Json> snapshots;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) snapshots.push_back(app::Json::parse(line));
    return snapshots;
}

// The flags that lay tests/data/scenes/pinned_numbers.json over the default scene: the level
// table, tracks and tap speed-up that scripted tests of the game's mechanisms were written
// against, so that tuning the default scene leaves them be.
inline std::vector<std::string> PinnedNumbers() {
    return {"--scene", DataDir() + "/scenes/pinned_numbers.json"};
}

// Runs `script` with the seed and any further flags; the run must succeed.
inline std::vector<app::Json> RunScript(const std::string& script, const char* seed,
                                        std::vector<std::string> flags = {}) {
    flags.insert(flags.begin(), {"--seed", seed, "--script", "-"});
    const SimRun run = Sim(std::move(flags), script);
    EXPECT_EQ(run.status, 0) << run.err;
    return Snapshots(run.out);
}

}  // namespace test
