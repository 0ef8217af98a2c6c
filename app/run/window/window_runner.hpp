#pragma once
// crowdforge: the game in a window (GLFW, OpenGL ES 3.0), portrait 9:16 by default; any size is
// filled (app/run/screen_fit.hpp).
//
// The flags of crowdforge-sim (app/run/run_setup.hpp: --scene, --seed, --dt, --script,
// --print-scene) and those of a drawn run (app/run/view_flags.hpp: --size, --unpaced,
// --samples, --bench-frames, --bench-warriors, --bench-battle, --bench-skip).
//
// Without a script the player plays: the left mouse button is the finger, each frame steps
// the game by the real frame time (at most kMaxFrameStep, app/run/run_setup.hpp), Esc or closing
// the window quits. With a script the script plays instead, with the frame step of --dt as
// crowdforge-sim does, so one script gives the same game in both; every frame is drawn, `screenshot
// FILE` writes the current picture as a PNG, and the program exits when the script ends.
//
// Exit status: 0 done (or the window was closed); 2 bad input; 1 no window could be opened (no
// display: crowdforge-sim runs the same game without one) or an internal failure.

#include <iosfwd>

#include "app/run/view_flags.hpp"

namespace app {

// `builders`: the measuring crowd and battle, from the tools
// (tools/bench_setup/bench_builders.hpp).
int RunWindow(int argc, const char* const* argv, std::istream& in, std::ostream& out,
              std::ostream& err, const BenchBuilders& builders);

}  // namespace app
