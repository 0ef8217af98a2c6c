#pragma once
// crowdforge: the game in a window (GLFW, OpenGL ES 3.0), portrait 9:16 by default; any size is
// filled (app/run/screen_fit.hpp).
//
// The flags of crowdforge-sim (app/run/run_setup.hpp: --scene, --seed, --dt, --script,
// --print-scene), and:
//   --size WxH          window size in window units (default 540x960); the picture fills it
//   --unpaced           draw every frame at once instead of at the target frame rate
//   --samples N         multisampling, samples a pixel (default 4; none on a software
//                       rasteriser, where it would cost half the frame rate)
//   --bench-frames N    measure: run N frames with a crowd of --bench-warriors and print the
//                       frame times, then exit
//   --bench-warriors N  warriors of the measuring crowd (default 500); without --bench-frames
//                       the crowd stands in the scripted or played run, to be looked at
//   --bench-battle N    instead of the crowd, a battle of N warriors a side, already in reach
//                       and fought (tools/bench_setup/bench_battle.hpp), measured or looked at; N
//                       from 1 to what a scene may field (not with --scene)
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

namespace app {

int RunWindow(int argc, const char* const* argv, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace app
