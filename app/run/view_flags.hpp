#pragma once
// What the window (crowdforge) and the page (its address query, app/run/query_args.hpp) take
// beyond crowdforge-sim's flags, parsed and checked in one place so that both answer a flag the
// same way with the same message:
//
//   --size WxH          window size in window units (default 540x960); the picture fills it
//   --unpaced           draw every frame at once instead of at the target frame rate
//   --samples N         multisampling, samples a pixel (default 4; none on a software
//                       rasteriser, where it would cost half the frame rate)
//   --bench-frames N    measure: run N frames with a crowd of --bench-warriors and print the
//                       frame times (app/run/bench_stats.hpp), then exit (the page plays on)
//   --bench-warriors N  warriors of the measuring crowd (default 500); without --bench-frames
//                       the crowd stands in the scripted or played run, to be looked at
//   --bench-battle N    instead of the crowd, a battle of N warriors a side, already in reach
//                       and fought, measured or looked at; N from 1 to what a scene may field
//                       (not with --scene)
//   --bench-skip PASS,...  passes a measuring run leaves out (meshes, sky, shadows, particles,
//                       interface; picture: only clear and present)
//
// The page has no window to size and the browser paces its frames: --size and --unpaced are the
// window's own (kWindowOnlyFlags), and the page refuses them by name. A phone's tab holds less
// than a desktop's memory: the page takes at most kPageMaxWarriors warriors on the field.

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/assembly/game_session.hpp"
#include "app/run/run_setup.hpp"
#include "app/scene_file/scene_file.hpp"

namespace app {

enum class ViewHost { Window, Page };

inline constexpr const char* kWindowOnlyFlags[] = {"--size", "--unpaced"};
// Warriors on the page's field (a crowd, or both sides of a battle). Measured in Chromium, the
// program's memory is 16 MB with none, 144 MB with a crowd of 10,000 and 207 MB with a battle of
// 5,000 a side: within what a phone's browser gives a tab (100,000 took 1.2 GB).
inline constexpr int kPageMaxWarriors = 10000;

struct ViewFlags {
    std::string size = "540x960";
    int samples = -1;  // -1: 4 on a GPU, none on a software rasteriser
    bool unpaced = false;
    int benchFrames = 0;
    int benchWarriors = 500;
    int benchBattle = 0;  // warriors a side of the battle the session starts with; 0: none
    std::vector<std::string> benchSkip;
};

// The measuring builders live with the tools, above the runners: the program's main passes
// them in. Each may be left empty where a program offers no such run.
struct BenchBuilders {
    // The scene data of a battle of `perSide` warriors a side, or the loader's faults.
    std::function<SceneLoad(int perSide)> battleScene;
    // Fills a started session made from battleScene's data and starts the fight; gives the
    // warriors on the field.
    std::function<int(GameSession& session, int perSide)> startBattle;
    // Stands `count` warriors of scenery in a started session; gives how many it made.
    std::function<int(GameSession& session, int count)> standCrowd;
};

// A drawn run, checked and loaded, before its window or canvas opens.
struct ViewRun {
    RunSetup setup;  // with --bench-battle, the battle's scene
    ViewFlags flags;
    glm::ivec2 size{540, 960};  // window units
    bool standsCrowd = false;   // a measuring crowd or battle joins the session at its start
};

// The flags of `host` (crowdforge-sim's and these) on `cli`.
void AddViewFlags(CLI::App& cli, RunFlags& run, ViewFlags& view, ViewHost host);

// Parses and checks the command line of `host` and loads what it names. Gives the exit status
// when the run ends here (--help and --print-scene to `out`, 0; a fault to `err` as
// "program: ...", kBadInputStatus), or nullopt with `run` filled. `in` serves "--script -".
std::optional<int> PrepareViewRun(ViewHost host, int argc, const char* const* argv,
                                  std::istream& in, std::ostream& out, std::ostream& err,
                                  const BenchBuilders& builders, ViewRun& run);

// The passes --bench-skip names, in the order of engine::GlPass's bits.
inline constexpr const char* kBenchPassNames[] = {"meshes",    "sky",       "shadows",
                                                  "particles", "interface", "picture"};
// The passes `names` leave out as a mask: bit i for kBenchPassNames[i].
unsigned SkippedPasses(const std::vector<std::string>& names);

// The names of the options `cli` lists in its help (hidden ones left out), "--seed" and so on.
std::vector<std::string> ListedFlags(const CLI::App& cli);

}  // namespace app
