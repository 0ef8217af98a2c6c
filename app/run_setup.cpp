/*
 * Turns command-line flags into a checked RunSetup: seed, frame step, scene data and parsed
 * script. One RunFlags goes through AddRunFlags, ParseCommandLine and PrepareRun in that order,
 * and the CLI::App in between remembers which options were given. An empty optional means "go on"
 * from ParseCommandLine but "stop, the reason is on err" from PrepareRun.
 */
#include "app/run_setup.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/scene_file.hpp"
#include "platform/random.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

// Accepts decimal digits only, over the whole text: "12x" stops early, "-1" has no valid start for
// an unsigned type, and 18446744073709551616 is out of range, so each gives nullopt.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Checks the form only; PrepareRun checks that the step is finite and in range.
std::optional<double> ParseStep(const std::string& text) {
    double value = 0;
    const auto [end, ec] = utils::FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// An empty script file is not a failure: inserting no characters sets the fail bit of `s`, not of
// `file`, and the text comes back empty.
bool ReadText(const std::string& path, std::istream& in, std::string& text,
              std::string_view program, std::ostream& err) {
    if (path == "-") {
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream s;
    if (file) s << file.rdbuf();
    if (!file || file.bad()) {
        err << program << ": cannot read the script " << path << '\n';
        return false;
    }
    text = s.str();
    return true;
}

}  // namespace

// The options keep references to the fields of `flags`, so `flags` must outlive the parse of
// `cli`. Seed and step are bound as text and converted in PrepareRun, which can then quote the
// input in its own message.
void AddRunFlags(CLI::App& cli, RunFlags& flags) {
    cli.add_option("--scene", flags.scene, "Scene file that overrides the default key by key")
        ->type_name("FILE");
    cli.add_option("--seed", flags.seed, "Seed of the random sources (default: from the clock)")
        ->type_name("N");
    cli.add_option("--dt", flags.dt, "Frame step in seconds, > 0 and <= 0.1 (default 1/60)")
        ->type_name("SECONDS");
    cli.add_option("--script", flags.script, "Script to run; - reads standard input")
        ->type_name("FILE");
    cli.add_flag("--print-scene", flags.printScene, "Print the embedded default scene and exit");
}

// A returned value is the exit status to leave with: 0 after help or the printed scene,
// kBadInputStatus after a bad flag.
std::optional<int> ParseCommandLine(CLI::App& cli, const RunFlags& flags, int argc,
                                    const char* const* argv, std::string_view program,
                                    std::ostream& out, std::ostream& err) {
    try {
        // CallForHelp derives from ParseError, so it must be caught first, or --help would end as
        // bad input.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << program << ": " << e.what() << "\n"
            << "Run " << program << " --help for the flags.\n";
        return kBadInputStatus;
    }
    if (flags.printScene) {
        out << DefaultSceneText();
        return 0;
    }
    return std::nullopt;
}

// Checks seed, step, scene and script in that order and stops at the first one that fails, so err
// names the faults of one of them at a time.
std::optional<RunSetup> PrepareRun(const CLI::App& cli, const RunFlags& flags,
                                   std::string_view program, std::istream& in, std::ostream& err) {
    RunSetup setup;
    setup.seed = engine::Random::ClockSeed();
    // The count catches an explicit empty value: --seed "" is refused by ParseSeed instead of
    // quietly falling back to the clock seed.
    if (!flags.seed.empty() || cli.count("--seed")) {
        std::optional<uint64_t> s = ParseSeed(flags.seed);
        if (!s) {
            err << program
                << ": --seed must be a whole number from 0 to 18446744073709551615, got \""
                << flags.seed << "\"\n";
            return std::nullopt;
        }
        setup.seed = *s;
    }
    if (cli.count("--dt")) {
        std::optional<double> step = ParseStep(flags.dt);
        // A NaN fails both comparisons and would slip through without the isfinite test.
        if (!step || !std::isfinite(*step) || *step <= 0 || *step > 0.1) {
            err << program
                << ": --dt must be a number of seconds greater than 0 and at most 0.1, got \""
                << flags.dt << "\"\n";
            return std::nullopt;
        }
        setup.dt = *step;
        setup.dtGiven = true;
    }

    SceneLoad load = flags.scene.empty() ? LoadDefaultScene() : LoadSceneFile(flags.scene);
    if (!load.Ok()) {
        err << program << ": the scene "
            << (flags.scene.empty() ? std::string("(default)") : flags.scene) << " is not valid:\n";
        for (const std::string& e : load.errors) err << "  " << e << '\n';
        return std::nullopt;
    }
    setup.data = std::move(*load.data);

    if (!flags.script.empty()) {
        setup.hasScript = true;
        setup.scriptName = flags.script == "-" ? "(standard input)" : flags.script;
        std::string text;
        if (!ReadText(flags.script, in, text, program, err)) return std::nullopt;
        setup.script = ParseScript(text);
        if (!setup.script.Ok()) {
            err << program << ": the script " << setup.scriptName << " has faults:\n";
            for (const std::string& e : setup.script.errors) err << "  " << e << '\n';
            return std::nullopt;
        }
    }
    return setup;
}

}  // namespace app
