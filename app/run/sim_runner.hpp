#pragma once
// crowdforge-sim: the game with no window, driven by a script, printing JSON snapshots.
//
//   --scene FILE     override the embedded default scene key by key
//   --seed N         seed of every random source (default: from the clock); in every snapshot
//   --dt SECONDS     frame step, > 0 and <= 0.1 (default 1/60)
//   --script FILE    the script to run ('-' reads standard input); without one, the runner
//                    prints the start state as one snapshot
//   --print-scene    print the embedded default scene and exit
//   --autoplay       the bot plays instead of a script (tools/autoplay/autoplay_command.hpp:
//   --levels,
//                    --max-minutes, --report)
//
// Exit status: 0 done; 3 an autoplay that reached its game-time bound; 2 bad input (a flag, the
// scene file, the script, or a script command that cannot run); 1 an internal failure.

#include <iosfwd>

namespace app {

// `errIsTerminal`: standard error is a terminal, where the autoplay draws its progress bar.
int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err, bool errIsTerminal = false);

}  // namespace app
