/*
 * Runs the game without a window, from command line to exit status. RunSim wraps Run, which parses
 * the flags, lets the optional tool claim the run, prepares the scene and script, and then either
 * hands over to the tool or plays the script on a new session. Every normal return of Run passes
 * through FinishOutput, so a failed write is noticed on each path, while a standard exception
 * becomes status 1.
 */
#include "app/run/sim_runner.hpp"

#include <CLI/CLI.hpp>

#include <exception>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/assembly/game_session.hpp"
#include "app/run/run_setup.hpp"
#include "app/run/script_player.hpp"

namespace app {
namespace {

constexpr const char* kName = "crowdforge-sim";

int Run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
        bool errIsTerminal, SimTool* tool) {
    CLI::App cli{"Crowdforge without a window: runs a script and prints JSON snapshots.", kName};
    RunFlags flags;
    AddRunFlags(cli, flags);
    if (tool) tool->AddFlags(cli);
    if (std::optional<int> status = ParseCommandLine(cli, flags, argc, argv, kName, out, err)) {
        return *status;
    }

    std::string toolFault;
    const bool toolRuns = tool && tool->Wanted(cli.count("--script") > 0, toolFault);
    if (!toolFault.empty()) {
        err << kName << ": " << toolFault << '\n';
        return kBadInputStatus;
    }

    std::optional<RunSetup> setup = PrepareRun(cli, flags, kName, in, err);
    if (!setup) return kBadInputStatus;
    if (toolRuns) {
        return tool->Run(*setup, flags.scene.empty() ? "(default)" : flags.scene, out, err,
                         errIsTerminal);
    }
    // Only a missing --script gets the single dump; a given script without commands has
    // `hasScript` set and prints nothing.
    if (!setup->hasScript) {
        ScriptCommand dump;
        dump.kind = CommandKind::Dump;
        setup->script.commands.push_back(dump);
    }

    GameSession session(std::move(setup->data), setup->seed, setup->dt);
    session.Start();
    // Held back until the status is known, which decides whether the names of program and script
    // go in front.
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
           std::ostream& err, bool errIsTerminal, SimTool* tool) {
    try {
        return FinishOutput(out, kName, err, Run(argc, argv, in, out, err, errIsTerminal, tool));
    } catch (const std::exception& e) {
        err << kName << ": internal failure: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
