#pragma once
// What crowdforge-sim and crowdforge share before the first frame: the common flags, their
// checks, and loading the scene and the script.
//
//   --scene FILE     override the embedded default scene key by key
//   --seed N         seed of every random source (default: from the clock)
//   --dt SECONDS     frame step, > 0 and <= 0.1 (default 1/60)
//   --script FILE    the script to run ('-' reads standard input)
//   --print-scene    print the embedded default scene and exit

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/run/script.hpp"
#include "app/scene_file/scene_data.hpp"

namespace app {

// Exit status for bad input: a flag, the scene file, the script, or a command that cannot run.
inline constexpr int kBadInputStatus = 2;
// Seconds: the largest --dt, and the most a played frame steps the game by (a stall, a dragged
// window).
inline constexpr float kMaxFrameStep = 0.1f;

// The shared flags as typed; checked by PrepareRun.
struct RunFlags {
    std::string scene;
    std::string seed;
    std::string dt;
    std::string script;
    bool printScene = false;
};

void AddRunFlags(CLI::App& cli, RunFlags& flags);

// Parses the command line and answers what ends the run before the scene: --help (to `out`),
// a flag that does not parse ("program: ..." to `err`) and --print-scene. Gives the exit status
// to end with, or nullopt to go on.
std::optional<int> ParseCommandLine(CLI::App& cli, const RunFlags& flags, int argc,
                                    const char* const* argv, std::string_view program,
                                    std::ostream& out, std::ostream& err);

struct RunSetup {
    SceneData data;
    Script script;  // no commands when no script was given
    bool hasScript = false;
    std::string scriptName;  // the path as messages show it (EchoText), or "(standard input)"
    uint64_t seed = 0;
    float dt = static_cast<float>(kDefaultFrameStep);
    bool dtGiven = false;
};

// Checks the flags of a parsed command line and loads what they name. Every fault goes to `err`
// as "program: ..."; nullopt means bad input (exit with kBadInputStatus). `in` serves
// "--script -".
std::optional<RunSetup> PrepareRun(const CLI::App& cli, const RunFlags& flags,
                                   std::string_view program, std::istream& in, std::ostream& err);

// Flushes `out` (the snapshots, the summary, the printed scene). A failed write, such as a full
// disk, is reported on `err` and makes a status of 0 an internal failure (1).
int FinishOutput(std::ostream& out, std::string_view program, std::ostream& err, int status);

}  // namespace app
