#pragma once
// crowdforge-sim: the game with no window, driven by a script, printing JSON snapshots.
//
//   --scene FILE     override the embedded default scene key by key
//   --seed N         seed of every random source (default: from the clock); in every snapshot
//   --dt SECONDS     frame step, > 0 and <= 0.1 (default 1/60)
//   --script FILE    the script to run ('-' reads standard input); without one, the runner
//                    prints the start state as one snapshot
//   --print-scene    print the embedded default scene and exit
//
// Exit status: 0 done; 2 bad input (a flag, the scene file, the script, or a script command
// that cannot run); 1 an internal failure.

#include <iosfwd>

namespace app {

int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace app
