/*
 * Turns a command line into what a run needs before its first frame, or into an exit status and a
 * message. AddRunFlags binds the options to a RunFlags, ParseCommandLine fills it and answers
 * help, a bad flag and the printed scene, and PrepareRun then checks the texts and loads the scene
 * and the script they name. The three must run in that order on the same CLI::App and RunFlags,
 * because PrepareRun also asks the parser which flags were given. FinishOutput comes last and
 * folds a failed write into the exit status.
 */
#include "app/run/run_setup.hpp"

#include <cmath>
#include <ostream>

#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/input_file.hpp"
#include "app/scene_file/scene_file.hpp"
#include "platform/core/random.hpp"
#include "utils/char_conv.hpp"

namespace app {
namespace {

// The step as the game holds it: a float, checked after the conversion (1e-300 passes as a
// double and is 0 as a float, and a step of 0 never ends a wait).
std::optional<float> ParseStep(const std::string& text) {
    const std::optional<double> value = utils::ParseExact<double>(text);
    if (!value) return std::nullopt;
    const float step = static_cast<float>(*value);
    // NaN would slip past both comparisons, so it needs the finite test. The limit is a float too:
    // 0.1 converts to the same float as kMaxFrameStep and is accepted.
    if (!std::isfinite(step) || step <= 0 || step > kMaxFrameStep) return std::nullopt;
    return step;
}

std::optional<std::string> ReadScript(const std::string& path, std::istream& in,
                                      std::string_view program, std::ostream& err) {
    std::string fault;
    std::optional<std::string> text =
        path == "-" ? ReadInputStream(in, fault) : ReadInputFile(path, fault);
    if (!text) {
        err << program << ": cannot read the script " << EchoText(path, kEchoNameLength) << ": "
            << fault << '\n';
    }
    return text;
}

}  // namespace

// The options keep references to the fields of `flags`, so it must stay alive and in place until
// parsing is done. Seed and step are bound as text, which leaves their number checks and messages
// to PrepareRun.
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

std::optional<int> ParseCommandLine(CLI::App& cli, const RunFlags& flags, int argc,
                                    const char* const* argv, std::string_view program,
                                    std::ostream& out, std::ostream& err) {
    // CallForHelp derives from ParseError, so its handler has to stand first, or a request for
    // help would be reported as a bad flag.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        // The library quotes the words it refused as they were typed.
        err << program << ": " << EchoText(e.what(), kEchoMessageLength) << "\n"
            << "Run " << program << " --help for the flags.\n";
        return kBadInputStatus;
    }
    if (flags.printScene) {
        out << DefaultSceneText();
        return 0;
    }
    return std::nullopt;
}

std::optional<RunSetup> PrepareRun(const CLI::App& cli, const RunFlags& flags,
                                   std::string_view program, std::istream& in, std::ostream& err) {
    RunSetup setup;
    setup.seed = engine::Random::ClockSeed();
    // Counting the flag catches a seed given as an empty text, which then goes through the number
    // check instead of quietly leaving the clock's seed in place.
    if (!flags.seed.empty() || cli.count("--seed")) {
        std::optional<uint64_t> s = utils::ParseExact<uint64_t>(flags.seed);
        if (!s) {
            err << program
                << ": --seed must be a whole number from 0 to 18446744073709551615, got \""
                << EchoText(flags.seed) << "\"\n";
            return std::nullopt;
        }
        setup.seed = *s;
    }
    if (cli.count("--dt")) {
        std::optional<float> step = ParseStep(flags.dt);
        if (!step) {
            err << program
                << ": --dt must be a number of seconds greater than 0 and at most 0.1, got \""
                << EchoText(flags.dt) << "\"\n";
            return std::nullopt;
        }
        setup.dt = *step;
        setup.dtGiven = true;
    }

    // A name given empty (an unset shell variable) is a fault, not a request for the default.
    const std::pair<const char*, const std::string*> named[] = {{"--scene", &flags.scene},
                                                                {"--script", &flags.script}};
    for (const auto& [name, value] : named) {
        if (cli.count(name) && value->empty()) {
            err << program << ": " << name << " needs a file name, got \"\"\n";
            return std::nullopt;
        }
    }

    SceneLoad load = flags.scene.empty() ? LoadDefaultScene() : LoadSceneFile(flags.scene);
    if (!load.Ok()) {
        err << program << ": the scene "
            << (flags.scene.empty() ? std::string("(default)")
                                    : EchoText(flags.scene, kEchoNameLength))
            << " is not valid:\n";
        for (const std::string& e : load.errors) err << "  " << e << '\n';
        return std::nullopt;
    }
    setup.data = std::move(*load.data);

    if (!flags.script.empty()) {
        setup.hasScript = true;
        setup.scriptName =
            flags.script == "-" ? "(standard input)" : EchoText(flags.script, kEchoNameLength);
        const std::optional<std::string> text = ReadScript(flags.script, in, program, err);
        if (!text) return std::nullopt;
        // The step decides how many frames a wait takes, so --dt must be settled before this call:
        // 86400 seconds at a step of 0.001 would be 86400000 frames, past kMaxFrames.
        setup.script = ParseScript(*text, setup.dt);
        if (!setup.script.Ok()) {
            err << program << ": the script " << setup.scriptName << " has faults:\n";
            for (const std::string& e : setup.script.errors) err << "  " << e << '\n';
            return std::nullopt;
        }
    }
    return setup;
}

int FinishOutput(std::ostream& out, std::string_view program, std::ostream& err, int status) {
    // A write that failed earlier leaves its mark on the stream, and flushing does not clear it,
    // so this one test also covers what was printed before.
    if (out.flush()) return status;
    err << program << ": writing to standard output failed; what was printed is incomplete\n";
    // A status that already tells of a fault is kept, so bad input stays 2.
    return status == 0 ? 1 : status;
}

}  // namespace app
