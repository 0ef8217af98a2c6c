#pragma once
// crowdforge-sim: the game with no window, driven by a script, printing JSON snapshots.
//
//   --scene FILE     override the embedded default scene key by key
//   --seed N         seed of every random source (default: from the clock); in every snapshot
//   --dt SECONDS     frame step, > 0 and <= 0.1 (default 1/60)
//   --script FILE    the script to run ('-' reads standard input); without one, the runner
//                    prints the start state as one snapshot
//   --print-scene    print the embedded default scene and exit
// A tool the program adds (the autoplay, tools/autoplay/autoplay_command.hpp) brings its own.
//
// Exit status: 0 done; 3 an autoplay that reached its game-time bound; 2 bad input (a flag, the
// scene file, the script, or a script command that cannot run); 1 an internal failure.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct RunSetup;

// A tool the program adds to the run: flags of its own on the run's command line, and a run of
// its own in place of the script's when they ask for it.
class SimTool {
public:
    virtual ~SimTool() = default;
    virtual void AddFlags(CLI::App& cli) = 0;
    // After the command line is read, before the scene is: whether the tool runs. A bad value
    // of its flags sets `fault` ("--levels must be ...").
    virtual bool Wanted(bool scriptGiven, std::string& fault) = 0;
    // `sceneName`: the scene file as given, or "(default)"; with `errIsTerminal` the tool may
    // draw on `err`.
    virtual int Run(RunSetup& setup, const std::string& sceneName, std::ostream& out,
                    std::ostream& err, bool errIsTerminal) = 0;
};

// `errIsTerminal`: standard error is a terminal, where a tool may draw its progress. `tool` may
// be absent.
int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err, bool errIsTerminal = false, SimTool* tool = nullptr);

}  // namespace app
