/*
 * Declares the command-line flags of the drawn game and turns a command line into a ViewRun that
 * ViewGame::Start can use. Parsing writes straight into the run's flags; then come the page's
 * limits, the window size, the common run setup and the measuring crowd or battle, and the first
 * refusal ends the work with an exit status. Window and page share this path and differ in help
 * text, hidden flags and limits.
 */
#include "app/run/view_flags.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

#include "app/scene_file/echo_text.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

// Splits at the first 'x': "540x960" gives 540 and 960. The bounds are inclusive, so 90x160 passes
// and 89x160 does not; they also turn away zero and negative sizes.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::string_view whole = text;
    const std::optional<int> w = utils::ParseExact<int>(whole.substr(0, x));
    const std::optional<int> h = utils::ParseExact<int>(whole.substr(x + 1));
    if (!w || !h) return std::nullopt;
    const glm::ivec2 size{*w, *h};
    if (size.x < 90 || size.y < 160 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

const char* Description(ViewHost host) {
    return host == ViewHost::Window
               ? "Crowdforge in a window: the left mouse button is the finger, Esc quits."
               : "Crowdforge in the browser: the address query takes these flags as key=value.";
}

// What only the window has: still parsed on the page, so that it is refused by name, but not
// listed in the page's help.
void AddWindowOnlyFlags(CLI::App& cli, ViewFlags& view, ViewHost host) {
    // CLI11 leaves options with an empty group out of the help, and ListedFlags skips them by the
    // same sign.
    const std::string group = host == ViewHost::Window ? "Options" : "";
    cli.add_option("--size", view.size, "Window size in window units (default 540x960)")
        ->type_name("WxH")
        ->group(group);
    cli.add_flag("--unpaced", view.unpaced, "Draw every frame at once, not at the frame rate")
        ->group(group);
}

// The page refuses what would not fit in a phone's tab, and what only a window has.
bool CheckPageBounds(const CLI::App& cli, const ViewFlags& view, std::string_view program,
                     std::ostream& err) {
    // Tests whether the flag was given, not its value, so even --size with the default size is
    // refused on the page.
    for (const char* name : kWindowOnlyFlags) {
        if (cli.count(name) == 0) continue;
        err << program << ": " << name
            << " is the window's own: the page draws into its canvas at the browser's pace\n";
        return false;
    }
    struct Field {
        const char* name;
        int given;
        long long warriors;
    };
    // A battle's number is per side: 600 puts 1200 warriors on the field, and that total is what
    // the limit is compared with. The message shows both numbers.
    const Field fields[] = {
        {"--bench-warriors", view.benchWarriors, view.benchWarriors},
        {"--bench-battle", view.benchBattle, 2LL * view.benchBattle},
    };
    for (const Field& f : fields) {
        if (cli.count(f.name) == 0 || f.warriors <= kPageMaxWarriors) continue;
        err << program << ": " << f.name << " " << f.given << " puts " << f.warriors
            << " warriors on the field; the page takes at most " << kPageMaxWarriors
            << " (about what a phone's tab holds)\n";
        return false;
    }
    return true;
}

}  // namespace

// Order matters: CLI11 looks up the names given to excludes and needs at once and throws when one
// is not registered yet. So the run's flags come first, --bench-warriors before --bench-battle,
// and --bench-frames before --bench-skip.
void AddViewFlags(CLI::App& cli, RunFlags& run, ViewFlags& view, ViewHost host) {
    AddRunFlags(cli, run);
    AddWindowOnlyFlags(cli, view, host);
    cli.add_option("--samples", view.samples,
                   "Multisampling: samples a pixel, 0 for none (default 4, none on a software "
                   "rasteriser)")
        ->type_name("N")
        ->check(CLI::Range(0, 16));
    cli.add_option("--bench-frames", view.benchFrames,
                   "Measure N frames with a crowd, print the frame times and exit")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->excludes("--script");  // the measuring frames would leave a script unplayed
    cli.add_option("--bench-warriors", view.benchWarriors,
                   "Warriors of the measuring crowd (default 500)")
        ->type_name("N")
        ->check(CLI::Range(0, 100000));
    // Starts at 1 because 0 stands for no battle in the later tests. It excludes --scene since the
    // battle brings scene data of its own.
    cli.add_option("--bench-battle", view.benchBattle,
                   "Start with a battle of N warriors a side, already in reach, to be looked at "
                   "or measured")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->excludes("--bench-warriors")
        ->excludes("--scene");
    // The same table serves the check here and the lookup in SkippedPasses, so a name accepted on
    // the command line has a bit there.
    std::vector<std::string> passNames(std::begin(kBenchPassNames), std::end(kBenchPassNames));
    cli.add_option("--bench-skip", view.benchSkip,
                   "Passes the measuring run leaves out, comma-separated: meshes, sky, shadows, "
                   "particles, interface, or picture (only clear the window and present)")
        ->type_name("PASS,...")
        ->delimiter(',')
        ->check(CLI::IsMember(passNames))
        ->needs("--bench-frames");
}

// An empty result means the run is ready; a status means stop and exit with it. The run may then
// be partly filled, since parsing writes into it directly.
std::optional<int> PrepareViewRun(ViewHost host, int argc, const char* const* argv,
                                  std::istream& in, std::ostream& out, std::ostream& err,
                                  const BenchBuilders& builders, ViewRun& run) {
    const std::string program = argc > 0 ? argv[0] : "crowdforge";
    CLI::App cli{Description(host), program};
    RunFlags flags;
    ViewFlags& view = run.flags;
    AddViewFlags(cli, flags, view, host);
    if (std::optional<int> status = ParseCommandLine(cli, flags, argc, argv, program, out, err))
        return status;
    if (host == ViewHost::Page && !CheckPageBounds(cli, view, program, err)) return kBadInputStatus;
    const std::optional<glm::ivec2> size = ParseSize(view.size);
    if (!size) {
        err << program
            << ": --size must be WIDTHxHEIGHT in window units, at least 90x160 and at most "
               "16384x16384, got \""
            << EchoText(view.size) << "\"\n";
        return kBadInputStatus;
    }
    run.size = *size;
    std::optional<RunSetup> setup = PrepareRun(cli, flags, program, in, err);
    if (!setup) return kBadInputStatus;
    run.setup = std::move(*setup);
    if (view.benchBattle > 0) {
        // Both builders are needed: battleScene makes the data here, startBattle is called later
        // by ViewGame::Start, which does not test for it.
        if (!builders.battleScene || !builders.startBattle) {
            err << program << ": --bench-battle is not offered by this build\n";
            return kBadInputStatus;
        }
        SceneLoad battle = builders.battleScene(view.benchBattle);
        if (!battle.Ok()) {
            err << program << ": --bench-battle " << view.benchBattle
                << " is more than a scene may field:\n";
            for (const std::string& e : battle.errors) err << "  " << e << '\n';
            return kBadInputStatus;
        }
        // Replaces just the data PrepareRun made; the seed and step from the command line stay.
        run.setup.data = std::move(*battle.data);
    }
    // --bench-frames alone stands a crowd too, of the default size. --bench-warriors counts by
    // being given, so 0 also sets this.
    run.standsCrowd = view.benchBattle > 0 || view.benchFrames > 0 || cli.count("--bench-warriors");
    if (run.standsCrowd && view.benchBattle == 0 && !builders.standCrowd) {
        err << program << ": --bench-warriors is not offered by this build\n";
        return kBadInputStatus;
    }
    return std::nullopt;
}

// The first name gives 1 and the sixth 32, so both together give 33. A repeated name sets the same
// bit again, and an empty list skips nothing.
unsigned SkippedPasses(const std::vector<std::string>& names) {
    unsigned skipped = 0;
    for (const std::string& name : names)
        for (size_t i = 0; i < std::size(kBenchPassNames); ++i)
            if (name == kBenchPassNames[i]) skipped |= 1u << i;
    return skipped;
}

std::vector<std::string> ListedFlags(const CLI::App& cli) {
    std::vector<std::string> names;
    for (const CLI::Option* option : cli.get_options()) {
        if (option->get_group().empty()) continue;
        // CLI11 keeps long names without their dashes, so they are put back; an option with no
        // long name adds nothing.
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace app
