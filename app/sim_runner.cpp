/*
 * Runs a script against a game session from the command line and turns the outcome into an exit
 * status. Run parses the flags, prepares the setup, starts the session and plays the script;
 * snapshots go to out and complaints to err.
 */
#include "app/sim_runner.hpp"

#include <CLI/CLI.hpp>

#include <exception>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_session.hpp"
#include "app/run_setup.hpp"
#include "app/scene_file.hpp"
#include "app/script_player.hpp"

namespace app {
namespace {

constexpr const char* kName = "crowdforge-sim";

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Crowdforge without a window: runs a script and prints JSON snapshots.", kName};
    RunFlags flags;
    AddRunFlags(cli, flags);
    try {
        // CallForHelp derives from ParseError, so its handler must come first or --help would
        // count as bad input.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << kName << ": " << e.what() << "\n"
            << "Run " << kName << " --help for the flags.\n";
        return kBadInputStatus;
    }

    if (flags.printScene) {
        out << DefaultSceneText();
        return 0;
    }

    std::optional<RunSetup> setup = PrepareRun(cli, flags, kName, in, err);
    if (!setup) return kBadInputStatus;
    // Without a script, a single Dump command still gives the run something to do.
    if (!setup->hasScript) {
        ScriptCommand dump;
        dump.kind = CommandKind::Dump;
        setup->script.commands.push_back(dump);
    }

    // The scene data is moved out here, so setup->data must not be used afterwards.
    GameSession session(std::move(setup->data), setup->seed, static_cast<float>(setup->dt));
    session.Start();
    // Faults are buffered so the script's name can be printed before them.
    std::ostringstream faults;
    const int status = PlayScript(setup->script, session, out, faults);
    if (status != 0) {
        err << kName << ": the script " << setup->scriptName << " stopped at " << faults.str();
    } else {
        err << faults.str();
    }
    return status;
}

}  // namespace

int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    try {
        return Run(argc, argv, in, out, err);
    } catch (const std::exception& e) {
        err << kName << ": internal failure: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
